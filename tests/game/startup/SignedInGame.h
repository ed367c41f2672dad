/*
 * Puts a game into the state of a signed-in, named player by writing that state directly. The same
 * first-run values go to two places, the backend's rows and the fields of the managers, and the
 * two must agree, or a test would start from a save that differs from the game in memory. The
 * constructor works in a fixed order: charts, sign-up, nickname, rows, row handles, manager
 * fields, and the login flags last.
 */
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
#include "game/startup/Server.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"

// A game whose player is signed in, named and has every row of a first run, with Server and the
// managers holding what the start-up would leave them: enough to exercise saves, time and rewards
// without waiting for the whole loading sequence.
struct SignedInGame {
    // ASSERT macros can't be used in a constructor because they return a value-less return, so
    // failed steps are recorded with EXPECT and construction goes on. When several checks fail,
    // the first is the one to look at.
    explicit SignedInGame(GameHarness::Options options = {}) : game(options) {
        server = Manager<Server>("Server");
        LoadShippedCharts(*server);
        bool signedUp = false;
        backend().CustomSignUpAsync("player", "correct horse battery", [&](const platform::BackendReply& reply) {
            signedUp = reply.IsSuccess();
        });
        // The sign-up is asynchronous, and its reply has to arrive within this frame. The callback
        // writes to the local signedUp by reference. The nickname and rows below belong to this
        // player, so they come after it.
        game.Frames(1);
        EXPECT_TRUE(signedUp);
        EXPECT_TRUE(backend().CreateNickname("냥밴드").IsSuccess());
        server->nameText->text = std::string("냥밴드") + "<size=47>밴드</size>";
        const char* tables[] = {"time", "item", "upgrade", "ranking", "mission", "equipment", "information"};
        // One row per entry of tables, in the same order. In these brace lists, pairs that start
        // with a string become a JSON object and other lists an array, so {"goldStorageArray",
        // {300}} stores an array with one number. Empty containers are spelled out as array() or
        // object() because braces alone wouldn't tell which is meant.
        nlohmann::json firstRun[] = {
            {{"time", {{"hour", 0}, {"min", 1}, {"sec", 0}}}, {"attendanceDate", "2020-04-01 PM 1:18:03"},
             {"attendanceCount", 0}, {"feverCooldownTime", 0}, {"autoClickCooldownTime", 0},
             {"connectionTimeLevel", 1}, {"adEquipmentBoxSec", 0}},
            {{"fish", 0}, {"goldStorageArray", {300}}, {"catLayout", std::vector<int>(6, -1)}, {"holdingCat", {0}},
             {"catMap", {{"c0", {{"level", 1}, {"progress", 0}}}}}, {"jelly", 0}, {"silk", 0}},
            {{"map_Level", 1}, {"currentMap", 1}, {"mike_Level", {1, 0, 0, 0, 0, 0, 0}},
             {"stage_Level", {1, 0, 0, 0, 0, 0, 0}}, {"donationBox_Level", {1, 0, 0, 0, 0, 0, 0}},
             {"autoClickLevel", 0}, {"feverLevel", 0}, {"normalBoxOpenCount", 1},
             {"currentTool", {{"currentMic", 0}, {"currentStage", 0}, {"currentDonationBox", 0}}}},
            {{"CAT_COUNT", 1}, {"NormalBoxOpenCount", 0}, {"premiumBoxOpenCount", 0}, {"CONNECTION_MIN", 0}},
            {{"missionClear", std::vector<int>(11, 0)}, {"missionLevel", 1}, {"feverTimeActivation", 0},
             {"autoClickActivation", 0}, {"dailyMissionClear", std::vector<int>(6, 0)}, {"dailyClick", 0},
             {"dailyFeverTimeActivation", 0}, {"dailyAutoClickActivation", 0}, {"dailyClickSilverCat", 0},
             {"dailyClickGoldCat", 0}, {"temp", {16, 16, 16, 16, 16}}},
            {{"holdingAccessory", nlohmann::json::array()}, {"accessoryMap", nlohmann::json::object()},
             {"holdingCostume", nlohmann::json::array()}, {"costumeMap", nlohmann::json::object()},
             {"accessoryLayout", std::vector<int>(7, -1)}, {"costumeLayout", std::vector<int>(7, -1)}},
            {{"currentMic", 0}, {"currentStage", 0}, {"currentAcc", -1}, {"currentCostume", -1}},
        };
        std::vector<platform::TransactionWrite> writes;
        for (int t = 0; t < 7; ++t) writes.push_back(platform::TransactionWrite::Insert(tables[t], firstRun[t]));
        auto reply = backend().Transaction(writes);
        EXPECT_TRUE(reply.IsSuccess()) << reply.ToString();
        const auto& inDates = reply.Body()["inDates"];
        // Third list in the order of tables. The ids come back in the order of the writes, so
        // index 4 is the mission row and goes to missionInDate; moving an entry in one list alone
        // would give a handle the id of another table's row.
        std::string* handles[] = {&server->timeInDate,     &server->itemInDate,      &server->upgradeInDate,
                                  &server->rankingInDate,  &server->missionInDate,   &server->equipmentInDate,
                                  &server->informationInDate};
        for (int t = 0; t < 7; ++t) *handles[t] = inDates[t].get<std::string>();

        // Mirrors the rows above: {1, 0} for c0 is its level and progress, and the 11 and 6 zeros
        // match missionClear and dailyMissionClear. Change a value in both places.
        auto* upgrades = Manager<UpgradeManager>("UpgradeManager");
        upgrades->mikeLevels = upgrades->stageLevels = upgrades->donationBoxLevels = {1, 0, 0, 0, 0, 0, 0};
        Manager<GoldManager>("GoldManager")->goldStorageList = {300};
        Manager<CatCaching>("CatCaching")->holdingCat = {0};
        Manager<CatCaching>("CatCaching")->catMap = {{"c0", {1, 0}}};
        Manager<Shop>("Shop")->temp = {16, 16, 16, 16, 16};
        Manager<Mission>("Mission")->dailyMissionClear.assign(6, 0);
        Manager<Mission>("Mission")->missionClear.assign(11, 0);
        // No frame runs between the sign-up and these flags, so per-frame code first sees them
        // with the managers already filled.
        server->isLogin = true;
        server->isReadEnd = true;
    }

    template <class T>
    T* Manager(const std::string& name) {
        // Dereferences the found object at once, so the name must be that of an object under
        // Managers.
        return game.Find("Managers/" + name)->GetComponent<T>();
    }

    platform::EmbeddedBackendClient& backend() { return game.host()->backend(); }
    // The rows as stored, plain values.
    nlohmann::json Rows() { return backend().DumpMyRows(); }

    // Declared before server, which points to a component inside this game.
    GameHarness game;
    Server* server = nullptr;
};
