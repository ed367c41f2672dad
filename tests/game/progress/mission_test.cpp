/*
 * Drives the mission list from its first level to past its last and checks what the rows show and
 * pay. StartAtLevel puts the game at a level, optionally with stored claims; the tests then raise
 * tool levels or counters, claim rows through CheckMissionClear and read back colours, labels,
 * order and visibility. missionClear is indexed by position in the level's list, whereas ChartInt
 * takes a row of the whole chart, and the two agree only at level 1. Slot 0 of missionClear counts
 * the claims made in the level, while the other slots are flags for single rows.
 */
#include <gtest/gtest.h>

#include "game/startup/ChartCell.h"
#include "game/progress/MissionFixture.h"

namespace {

using Content = Mission::EMissionContent;

TEST_F(MissionFixture, FirstRunBuildsSixPositionsAndTrimsTheStoredList) {
    StartAtLevel(1);
    EXPECT_EQ(mission().missionListIndex,
              (std::vector<std::string>{"TotalClearCount", "Mic", "Foothold", "SupportBox", "BurnningSong_On",
                                        "NyannyanMode_On"}));
    // One slot per list position, so the vector's size has to follow the trimmed list of six.
    EXPECT_EQ(mission().missionClear, std::vector<int>(6, 0));
    EXPECT_EQ(mission().levelText->text, "1단계 미션");
    EXPECT_EQ(mission().missionName[0]->text, "모든 미션을 완료해냥!");
    EXPECT_EQ(mission().missionName[4]->text, "열창타임 " + std::to_string(ChartInt(4, "Mission_Count")) + "회 발동");
    // The level shows its first goal-many missions besides the goal row.
    const int goal = ChartInt(0, "Mission_Count");
    for (int row = 0; row < 15; ++row) EXPECT_EQ(mission().missionList[row]->activeSelf(), row <= goal) << row;
    EXPECT_EQ(mission().missionNewCount, 0);
}

TEST_F(MissionFixture, EachLevelListsItsPositionsAndToolRows) {
    struct Case {
        // The three vectors hold chart rows, not list positions. Levels lie one after another in
        // the chart: level 1 fills rows 0 to 5, level 2 rows 6 to 12, so level 3 starts at row 13
        // and its two mic rows are 14 and 15.
        int level, positions;
        std::vector<int> mic, stage, box;
    };
    const Case cases[] = {
        {1, 6, {1}, {2}, {3}},
        {2, 7, {7}, {8}, {9}},
        {3, 10, {14, 15}, {16, 17}, {18, 19}},
        {4, 10, {24, 25}, {26, 27}, {28, 29}},
        {5, 13, {34, 35, 36}, {37, 38, 39}, {40, 41, 42}},
        {6, 15, {47, 48, 49}, {50, 51, 52}, {53, 54, 55}},
        {7, 15, {62, 63, 64}, {65, 66, 67}, {68, 69, 70}},
        {8, 15, {77, 78, 79}, {80, 81, 82}, {83, 84, 85}},
        {9, 15, {92, 93, 94}, {95, 96, 97}, {98, 99, 100}},
    };
    for (const Case& c : cases) {
        mission().missionLevel = c.level;
        // The same mission object is rebuilt for each level, so rows left over from the level
        // before would show up here as extra entries.
        mission().SetMissionList();
        EXPECT_EQ(static_cast<int>(mission().missionListIndex.size()), c.positions) << c.level;
        EXPECT_EQ(mission().missionMicIndexs, c.mic) << c.level;
        EXPECT_EQ(mission().missionStageIndexs, c.stage) << c.level;
        EXPECT_EQ(mission().missionDonationBoxIndexs, c.box) << c.level;
    }
    // The loop ended at level 9, so this reads that level's full list of 15.
    EXPECT_EQ(mission().missionListIndex[11], "Costume_Have_Level");
    EXPECT_EQ(mission().missionListIndex[12], "Accessory_Have_Level");
}

TEST_F(MissionFixture, ToolAlreadyPastItsGoalIsClaimableAtOnce) {
    const int tool = ChartInt(1, "Mission_Type02");
    const int goal = ChartInt(1, "Mission_Count");
    // Set before the level starts, so the start itself has to notice the met goal; no upgrade call
    // follows.
    m.upgradeManager->mikeLevels[tool] = goal + 3;
    StartAtLevel(1);
    EXPECT_TRUE(IsWhite(1));
    EXPECT_FALSE(IsWhite(2));
    // The label keeps the real tool level instead of capping it at the goal: a goal of 10 would
    // read 13/10.
    EXPECT_EQ(BarLabel(mission().missionSlider[1]), std::to_string(goal + 3) + "/" + std::to_string(goal));
    EXPECT_EQ(mission().missionNewCount, 1);
    EXPECT_TRUE(mission().MissionNewIcon->activeSelf());
    EXPECT_EQ(mission().missionList[1]->GetSiblingIndex(), 0);  // moved to the top
}

TEST_F(MissionFixture, UpgradesReachOnlyTheRowNamingTheirTool) {
    StartAtLevel(3);
    const int firstMicTool = ChartInt(14, "Mission_Type02");
    const int secondMicTool = ChartInt(15, "Mission_Type02");
    ASSERT_NE(firstMicTool, secondMicTool);
    const int unnamed = 9;
    // A level this high would meet the goal if the row matched, so a count of 0 shows that the
    // tool number alone kept it out.
    m.upgradeManager->mikeLevels[unnamed] = 99;
    mission().CheckMicUpgradeMission(unnamed);
    EXPECT_EQ(mission().missionNewCount, 0);

    m.upgradeManager->mikeLevels[secondMicTool] = ChartInt(15, "Mission_Count");
    mission().CheckMicUpgradeMission(secondMicTool);
    // temp is left at the match's place within missionMicIndexs: chart row 15 is entry 1 of {14,
    // 15}. Its list position is one higher, 15 - 13 = 2, because position 0 is the level goal.
    EXPECT_EQ(mission().temp, 1);
    EXPECT_FALSE(IsWhite(1));
    EXPECT_TRUE(IsWhite(2));
    // Reaching the goal again later does not count the row twice.
    mission().CheckMicUpgradeMission(secondMicTool);
    EXPECT_EQ(mission().missionNewCount, 1);
}

TEST_F(MissionFixture, ClaimingPaysOnceAndOnlyWhenTheGoalIsMet) {
    StartAtLevel(1);
    mission().CheckMissionClear(1);  // bar not full
    EXPECT_EQ(mission().missionClear[1], 0);

    mission().AddFeverTimeCount();
    const int position = 4;
    // Depends on the shipped chart asking for a single fever at level 1; a higher goal there stops
    // the test here rather than in the claim checks.
    ASSERT_TRUE(IsWhite(position));
    // Starts the menu's count at 1 so that the claim's decrement is visible as 0.
    m.uIManager->MenuNewIconCount = 1;
    mission().CheckMissionClear(position);
    EXPECT_EQ(mission().missionClear[0], 1);
    EXPECT_EQ(mission().missionClear[position], 1);
    EXPECT_EQ(mission().missionNewCount, 0);
    EXPECT_EQ(m.uIManager->MenuNewIconCount, 0);
    engine::Button* button = mission().missionButton[position];
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(RewardLabel(button), "완료");
    EXPECT_FALSE(button->gameObject().GetChild(0)->activeSelf());
    // The level goal has no completion cover, so covers are numbered one below positions: position
    // 4 uses cover 3.
    EXPECT_TRUE(mission().missionCompletionBG[position - 1]->activeSelf());
    EXPECT_FALSE(mission().normalMissionNewIcon->activeSelf());

    // A second claim of the same row must leave the level's count at 1, or one mission could fill
    // the level goal by itself.
    mission().CheckMissionClear(position);
    EXPECT_EQ(mission().missionClear[0], 1);
    EXPECT_EQ(BarLabel(mission().missionSlider[0]), "1/" + std::to_string(ChartInt(0, "Mission_Count")));
}

TEST_F(MissionFixture, LevelGoalTurnsWhiteAtExactlyItsGoalAndOpensTheNextLevel) {
    auto& up = *m.upgradeManager;
    // Level 50 puts the three tool rows past their goals from the start; the fever and auto-click
    // calls below meet the remaining two, which makes all five claimable.
    up.mikeLevels[ChartInt(1, "Mission_Type02")] = 50;
    up.stageLevels[ChartInt(2, "Mission_Type02")] = 50;
    up.donationBoxLevels[ChartInt(3, "Mission_Type02")] = 50;
    StartAtLevel(1);
    mission().AddFeverTimeCount();
    mission().AddAutoClickCount();
    const int goal = ChartInt(0, "Mission_Count");
    ASSERT_EQ(goal, 5);
    for (int p = 1; p <= 5; ++p) {
        // Checked before each claim, so the goal row is seen unlit with 0 to 4 claims and may
        // light only after the fifth.
        EXPECT_FALSE(IsWhite(0)) << p;
        mission().CheckMissionClear(p);
    }
    EXPECT_TRUE(IsWhite(0));
    // Claiming position 0 is what moves the player to the next level; filling its bar alone does
    // not.
    mission().CheckMissionClear(0);

    EXPECT_EQ(mission().missionLevel, 2);
    EXPECT_EQ(mission().levelText->text, "2단계 미션");
    EXPECT_EQ(mission().missionClear, std::vector<int>(7, 0));
    // The per-level counters restart, so fevers from level 1 do not count towards level 2.
    EXPECT_EQ(mission().feverTimeCount, 0);
    EXPECT_EQ(mission().autoClickCount, 0);
    EXPECT_FALSE(IsWhite(0));
    // Tool levels carry over: level 2's tool rows are judged by the same levels.
    EXPECT_TRUE(mission().missionButton[1]->interactable);
    // Level 2 begins at chart row 6, so position 1 takes its reward from row 7.
    EXPECT_EQ(RewardLabel(mission().missionButton[1]), std::to_string(ChartInt(7, "Mission_Give_Count")));
    for (auto* done : mission().missionCompletionBG) EXPECT_FALSE(done->activeSelf());
    ASSERT_GE(mission().mapNewIcon.size(), 2u);
    EXPECT_EQ(mission().mapNewIcon[1]->GetChild(1)->GetComponent<engine::Text>()->text,
              "새로운 연주 장소로\n'" + chart::Text(m.server->stageData, 1, "Stage_Name") + "'이 오픈 되었다냥");
}

// At levels 3 and 4 the cat goal sits in a later chart row than the list position that pays.
TEST_F(MissionFixture, RewardsFollowTheListPositionNotTheGoalRow) {
    // Every cell encodes its own row number, goals as 1000 + row and rewards as row, so a wrong
    // value tells which row was read.
    nlohmann::json rows = nlohmann::json::array();
    for (int row = 0; row < 112; ++row)
        rows.push_back({{"Mission_Count", {{"S", std::to_string(1000 + row)}}},
                        {"Mission_Give_Count", {{"S", std::to_string(row)}}},
                        {"Mission_Give_Type", {{"S", "Fish"}}},
                        {"Mission_Type02", {{"S", "0"}}}});
    m.server->missionData = {{"rows", rows}};
    // Pairs each level with its first chart row.
    for (auto [level, first] : {std::pair{3, 13}, std::pair{4, 23}}) {
        StartAtLevel(level);
        EXPECT_EQ(mission().LoadGoalCount(Content::Cat_Have_Level, 0), 1000 + first + 9) << level;
        EXPECT_EQ(mission().LoadGoalCount(Content::BurnningSong_On, 0), 1000 + first + 7) << level;
        EXPECT_EQ(mission().LoadGoalCount(Content::NyannyanMode_On, 0), 1000 + first + 8) << level;
        for (int p = 7; p <= 9; ++p) {
            // At level 3, position 7 pays from row 13 + 7 = 20, although the cat goal shown at
            // that position comes from row 13 + 9 = 22. Using one row for both would break either
            // the goal or the reward.
            EXPECT_EQ(mission().LoadReward(p), first + p) << level << " " << p;
            EXPECT_EQ(RewardLabel(mission().missionButton[p]), std::to_string(first + p));
        }
        EXPECT_EQ(mission().missionName[7]->text, "0성 이상 고양이 " + std::to_string(1000 + first + 9) + "마리 보유");
        // Empties the list and the count so that level 4 does not start on top of level 3's.
        mission().missionListIndex.clear();
        mission().missionNewCount = 0;
    }
}

TEST_F(MissionFixture, CompletingTheLastLevelHidesEveryRow) {
    const int goal = ChartInt(91, "Mission_Count");
    std::vector<int> clear(15, 1);
    // Slot 0 holds the number of claims, so it is set to the goal itself to make the level
    // claimable as soon as it starts.
    clear[0] = goal;
    StartAtLevel(9, clear);
    ASSERT_EQ(mission().missionListIndex.size(), 15u);
    ASSERT_TRUE(IsWhite(0));
    mission().CheckMissionClear(0);

    // Level 10 has no missions: it stands for "all done", which is why the title loses its number
    // and both vectors are empty.
    EXPECT_EQ(mission().missionLevel, 10);
    EXPECT_EQ(mission().levelText->text, "미션");
    EXPECT_TRUE(mission().missionListIndex.empty());
    EXPECT_TRUE(mission().missionClear.empty());
    for (auto* row : mission().missionList) EXPECT_FALSE(row->activeSelf());
    EXPECT_TRUE(mission().mapNewIcon[1]->activeSelf());

    // Past the last level nothing counts and nothing pays.
    mission().ClickMission_0();
    mission().AddFeverTimeCount();
    mission().CheckMicUpgradeMission(0);
    mission().IncreaseMissionLevel();
    // IncreaseMissionLevel must stop at 10, and the calls before it must cope with an empty
    // missionClear.
    EXPECT_EQ(mission().missionLevel, 10);
    EXPECT_TRUE(mission().missionClear.empty());
    mission().CheckMaxLevel();
    EXPECT_FALSE(mission().missionList[0]->activeSelf());
}

TEST_F(MissionFixture, RestartAtTheLastLevelShowsOnlyTheTitle) {
    // An empty claim list is the state that finishing level 9 leaves behind.
    StartAtLevel(10, {});
    EXPECT_EQ(mission().levelText->text, "미션");
    for (auto* row : mission().missionList) EXPECT_FALSE(row->activeSelf());
}

TEST_F(MissionFixture, RestartKeepsClaimsAndRebuildsTheMarks) {
    // Three fevers are past the level 1 goal, so only the stored claim can keep row 4 from being
    // marked as new.
    mission().feverTimeCount = 3;
    StartAtLevel(1, {1, 0, 0, 0, 1, 0});
    EXPECT_FALSE(mission().missionButton[4]->interactable);
    EXPECT_EQ(RewardLabel(mission().missionButton[4]), "완료");
    EXPECT_TRUE(mission().missionCompletionBG[3]->activeSelf());
    // A claimed row goes to the bottom of the list, the opposite end from a newly claimable one.
    EXPECT_EQ(mission().missionList[4]->GetSiblingIndex(), mission().missionList[4]->parent()->childCount() - 1);
    EXPECT_EQ(RewardLabel(mission().missionButton[5]), std::to_string(ChartInt(5, "Mission_Give_Count")));
    EXPECT_EQ(mission().missionNewCount, 0);  // the claimed fever row is not counted again
}

}  // namespace
