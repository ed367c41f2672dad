/*
 * Builds a main scene that mission tests can start from without a full start-up, and offers short
 * ways to read charts and labels. Setting up goes in a fixed order: scenes are registered, the
 * main one is loaded, the managers are found in it and only then are charts and levels filled in.
 * Tests then change counters as they need and call StartAtLevel.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "game/cats/UIManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/engine/Engine.h"
#include "support/ShippedCharts.h"

// The main scene with the shipped charts in place, the tool levels a start-up would give and the
// mission row of a player at `level` (every position unclaimed).
class MissionFixture : public testing::Test {
protected:
    void SetUp() override {
        RegisterGameScenes(engine);
        ASSERT_TRUE(engine.LoadSceneNow(kMainScene));
        m = FindGameManagers(*engine.scene());
        LoadShippedCharts(*m.server);
        m.upgradeManager->mikeLevels.assign(10, 0);
        m.upgradeManager->stageLevels.assign(10, 0);
        m.upgradeManager->donationBoxLevels.assign(10, 0);
        mission().dailyMissionClear.assign(6, 0);
    }

    Mission& mission() { return *m.mission; }
    const nlohmann::json& missionData() { return m.server->missionData; }
    // Chart cells hold their numbers as text under "S", hence the stoi; a cell without a number
    // throws.
    int ChartInt(int row, const char* column) {
        return std::stoi(missionData()["rows"][row][column]["S"].get<std::string>());
    }
    bool IsWhite(int position) {
        return m.mission->missionButton[position]->gameObject().GetComponent<engine::Image>()->color.r == 1;
    }
    std::string BarLabel(engine::Slider* bar) {
        return bar->gameObject().GetChild(2)->GetComponent<engine::Text>()->text;
    }
    std::string RewardLabel(engine::Button* button) {
        return button->gameObject().GetChild(1)->GetComponent<engine::Text>()->text;
    }
    // Level and claims must be in place before SetMission, which builds the display from them;
    // counters a test wants shown are set before this call.
    void StartAtLevel(int level, std::vector<int> clear = std::vector<int>(11, 0)) {
        mission().missionLevel = level;
        mission().missionClear = std::move(clear);
        mission().SetMission();
    }

    engine::Engine engine;
    GameManagers m;
};
