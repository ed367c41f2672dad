#pragma once
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "game/cats/CatCaching.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CatManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/progress/Tutorial.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"

// A game whose player went through the real first-run start-up (sign-in, the first-run rows,
// the whole loading sequence) and then named the band, with the tutorial put aside: enough to
// exercise saves, time and rewards as a returning player's game would.
struct NamedBandGame {
    explicit NamedBandGame(GameHarness::Options options = {}) : game(options) {
        server = Manager<Server>("Server");
        EXPECT_TRUE(game.FinishStartUp()) << "the start-up did not finish";
        EXPECT_TRUE(backend().CreateNickname("냥밴드").IsSuccess());
        server->nameText->text = std::string("냥밴드") + "<size=47>밴드</size>";
        server->tutorialCheck = false;
        server->bFirstCheck = false;  // the first-run attendance check is behind this player
        Manager<UpgradeManager>("UpgradeManager")->tutorial->canvas->SetActive(false);
        game.Frames(1);
    }

    template <class T>
    T* Manager(const std::string& name) {
        return game.Find("Managers/" + name)->GetComponent<T>();
    }

    platform::ServiceBackendClient& backend() { return game.host()->backend(); }
    // The rows as stored, plain values.
    nlohmann::json Rows() { return backend().DumpMyRows(); }

    GameHarness game;
    Server* server = nullptr;
};
