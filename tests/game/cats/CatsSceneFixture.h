#pragma once
#include <gtest/gtest.h>

#include "game/cats/CatCaching.h"
#include "game/cats/ChatController.h"
#include "game/cats/MenuButton.h"
#include "game/cats/MoveCat.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Random.h"
#include "support/ShippedCharts.h"

// The main scene with the shipped charts and the title lifted, as a player sees it once the
// start-up is over; frames run on a fixed 1/60 s step.
class CatsSceneTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
        m = FindGameManagers(*engine.scene());
        Frames(1);  // the title goes up on the first frame; the loader is not run here
        LoadShippedCharts(*m.server);
        m.server->titleBG->SetActive(false);
        m.server->tutorialCheck = false;
        engine::Random::InitState(7);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }
    void Advance(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    void PressBack() {
        engine::Input::PressBack();
        Frames(1);
    }

    static constexpr engine::Micros kStep = 16'667;
    engine::Engine engine;
    GameManagers m;
};
