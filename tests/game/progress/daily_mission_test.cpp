/*
 * Follows the six daily missions from their goals through marking and claiming to the reset on a
 * later day. Slots 1 to 5 have their own counts; each claim also adds one to entry 0 of the clear
 * list, and slot 0 can be claimed when that entry reaches five. Slot s reads chart row 106 + s.
 * Most tests set the state by hand and let SetMission build the display, while the last one plays
 * two complete runs on one data directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/economy/FishManager.h"
#include "game/progress/MissionFixture.h"
#include "game/startup/NamedBandGame.h"

namespace {

class DailyMission : public MissionFixture {
protected:
    // White, read here as full red, marks a slot whose reward is waiting to be claimed.
    bool DailyWhite(int slot) {
        return mission().dailyMissionButton[slot]->gameObject().GetComponent<engine::Image>()->color.r == 1;
    }
};

TEST_F(DailyMission, StartUpShowsGoalsAndDescriptions) {
    // The count starts exactly at the goal of slot 2, row 108, so this slot alone is marked at
    // start-up and the counter of new rewards is 1.
    mission().dailyFeverTimeCount = ChartInt(108, "Mission_Count");
    StartAtLevel(1);
    EXPECT_EQ(mission().dailyMissionExplain[1]->text, "터치 " + std::to_string(ChartInt(107, "Mission_Count")) + "회 하기");
    EXPECT_EQ(mission().dailyMissionExplain[5]->text,
              "골드 고양이 보상 " + std::to_string(ChartInt(111, "Mission_Count")) + "번 획득");
    EXPECT_TRUE(DailyWhite(2));
    EXPECT_FALSE(DailyWhite(1));
    EXPECT_EQ(mission().dailyMissionNewCount, 1);
    EXPECT_TRUE(mission().dailyMissionNewIcon->activeSelf());
    EXPECT_EQ(RewardLabel(mission().dailyMissionButton[3]), std::to_string(ChartInt(109, "Mission_Give_Count")));
}

TEST_F(DailyMission, ClaimedSlotStopsCounting) {
    const int goal = ChartInt(110, "Mission_Count");
    // Starting one below the goal makes the next click the one that reaches it, whatever goal the
    // chart gives.
    mission().dailySilverCatClickCount = goal - 1;
    StartAtLevel(1);
    mission().AddClickSilverCatCount();
    EXPECT_TRUE(DailyWhite(4));
    mission().AddClickSilverCatCount();  // keeps rising until claimed, marked once
    EXPECT_EQ(mission().dailySilverCatClickCount, goal + 1);
    EXPECT_EQ(mission().dailyMissionNewCount, 1);

    mission().ClearDailyMission(4);
    // One claim writes two entries: slot 4 is set to 1 as claimed and entry 0 rises to 1 as the
    // number of claims.
    EXPECT_EQ(mission().dailyMissionClear, (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(mission().dailyMissionNewCount, 0);
    EXPECT_FALSE(mission().dailyMissionButton[4]->interactable);
    // The completion backgrounds have none for slot 0, so slot 4 is at index 3.
    EXPECT_TRUE(mission().dailyMissionCompletionBG[3]->activeSelf());
    // After the claim neither another click nor another claim may change anything: the count stays
    // at goal + 1 and entry 0 at 1.
    mission().AddClickSilverCatCount();
    mission().ClearDailyMission(4);
    EXPECT_EQ(mission().dailySilverCatClickCount, goal + 1);
    EXPECT_EQ(mission().dailyMissionClear[0], 1);
}

TEST_F(DailyMission, SlotZeroClaimsOnlyAtExactlyFive) {
    // 0 and 4 are too few claims, and 6 means slot 0 has been claimed already; in all three cases
    // the entry must stay as it was.
    for (int count : {0, 4, 6}) {
        mission().dailyMissionClear = {count, 1, 1, 1, 1, 1};
        mission().ClearDailyMission(0);
        EXPECT_EQ(mission().dailyMissionClear[0], count) << count;
    }
    mission().dailyMissionClear = {5, 1, 1, 1, 1, 1};
    mission().ClearDailyMission(0);
    // Claiming raises the entry from 5 to 6, which is how a claimed slot 0 is told from a
    // claimable one without a further flag.
    EXPECT_EQ(mission().dailyMissionClear[0], 6);
    EXPECT_FALSE(mission().dailyMissionButton[0]->interactable);
    const std::string goal = std::to_string(ChartInt(106, "Mission_Count"));
    EXPECT_EQ(BarLabel(mission().dailyMissionSlider[0]), goal + "/" + goal);
    mission().ClearDailyMission(0);
    EXPECT_EQ(mission().dailyMissionClear[0], 6);
}

TEST_F(DailyMission, FifthClaimMakesSlotZeroClaimable) {
    // Each pass claims one slot and adds one to entry 0, so it goes from 0 to 5 and the last pass
    // turns slot 0 white.
    for (int slot = 1; slot <= 5; ++slot) mission().ClickDailyMission(slot, 99, 1);
    EXPECT_EQ(mission().dailyMissionClear, (std::vector<int>{5, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(DailyWhite(0));
    const std::string goal = std::to_string(ChartInt(106, "Mission_Count"));
    EXPECT_EQ(BarLabel(mission().dailyMissionSlider[0]), "5/" + goal);
}

TEST_F(DailyMission, RestartAfterEverythingWasClaimedTakesBackSlotZerosMark) {
    // 6 and five ones is the state of a day with everything claimed; start-up must show no new
    // reward and leave no button usable.
    mission().dailyMissionClear = {6, 1, 1, 1, 1, 1};
    StartAtLevel(1);
    EXPECT_EQ(mission().dailyMissionNewCount, 0);
    EXPECT_FALSE(mission().dailyMissionButton[0]->interactable);
    for (int slot = 1; slot <= 5; ++slot) EXPECT_FALSE(mission().dailyMissionButton[slot]->interactable);
}

// Each slot pays the kind its row names; a kind the game does not know pays nothing and the claim
// still completes.
TEST_F(DailyMission, RewardsFollowTheRowsKind) {
    // Row 109 belongs to slot 3. Its kind is replaced by one the game does not pay, which is why
    // that case expects three zeros.
    m.server->missionData["rows"][109]["Mission_Give_Type"]["S"] = "Gold";
    struct Case {
        int slot;
        int jelly, silk, fish;  // what the claim adds
    };
    const auto amount = [this](int slot) { return ChartInt(106 + slot, "Mission_Give_Count"); };
    // Slot 0 comes last because its claim needs the five others: they bring entry 0 to 5, and its
    // own claim makes it 6.
    const Case cases[] = {{1, amount(1), 0, 0}, {2, 0, amount(2), 0}, {3, 0, 0, 0},
                          {4, amount(4), 0, 0}, {5, 0, amount(5), 0}, {0, 0, 0, amount(0)}};
    StartAtLevel(1);
    for (const Case& c : cases) {
        // The balances are read before each claim and compared as differences, so rewards from
        // earlier cases do not matter.
        const int jelly = m.server->jelly, silk = m.server->silk, fish = m.fishManager->fish;
        if (c.slot > 0)
            mission().ClickDailyMission(c.slot, 999, 1);
        else
            mission().ClearDailyMission(0);
        EXPECT_EQ(m.server->jelly - jelly, c.jelly) << c.slot;
        EXPECT_EQ(m.server->silk - silk, c.silk) << c.slot;
        EXPECT_EQ(m.fishManager->fish - fish, c.fish) << c.slot;
    }
    EXPECT_EQ(mission().dailyMissionClear, (std::vector<int>{6, 1, 1, 1, 1, 1}));
}

// The day's state lives until the next start-up: counting goes on across midnight in one run.
TEST_F(DailyMission, TapsKeepCountingWithoutAReset) {
    StartAtLevel(1);
    for (int i = 0; i < 3; ++i) mission().AddDailyClickCount();
    EXPECT_EQ(mission().dailyClickCount, 3);
    EXPECT_EQ(BarLabel(mission().dailyMissionSlider[1]), "3/" + std::to_string(ChartInt(107, "Mission_Count")));
}

// The day's counts live until the first start-up on a later day of the service clock: a run that
// goes on past midnight keeps them, and so does a restart on the same day.
TEST(DailyMissionDay, ResetsAtTheFirstStartUpOfALaterDayOnly) {
    for (const int days : {0, 1}) {
        // Process id and day count keep parallel runs and the two cases apart; anything left from
        // an earlier run is removed, since old saves would spoil the counts.
        const auto dir = std::filesystem::path(testing::TempDir()) /
                         ("pawstreet-daily-" + std::to_string(getpid()) + "-" + std::to_string(days));
        std::filesystem::remove_all(dir);
        {
            NamedBandGame first({.dataDir = dir});
            Mission& mission = *first.Manager<Mission>("Mission");
            for (int tap = 0; tap < 3; ++tap) first.game.Tap("@GoldManager.backGroundGoldClick");
            ASSERT_EQ(mission.dailyClickCount, 3);
            first.game.driver().Pause();  // the exit save writes the day's taps
            first.game.driver().Resume();
            first.game.Frames(2);
            // The clock moves by whole days of 86400 seconds, and only after the save, so the
            // saved taps belong to the earlier day.
            if (days > 0) first.game.driver().RunLine("clock +" + std::to_string(days * 86400));
            first.game.Frames(2);
            // Midnight alone resets nothing: the running game still holds three taps in both
            // cases.
            EXPECT_EQ(mission.dailyClickCount, 3) << days;
        }
        // The first game ended with its block, so this one starts from what was saved in the
        // directory.
        GameHarness again({.dataDir = dir});
        ASSERT_TRUE(again.FinishStartUp());
        Mission& mission = *FindGameManagers(again.scene()).mission;
        EXPECT_EQ(mission.dailyClickCount, days > 0 ? 0 : 3) << days;
        EXPECT_EQ(mission.dailyMissionClear, std::vector<int>(6, 0)) << days;
        // The stored row is checked besides the manager, so a reset made only in memory would
        // fail.
        EXPECT_EQ(again.host()->backend().DumpMyRows()["mission"]["dailyClick"], days > 0 ? 0 : 3) << days;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
