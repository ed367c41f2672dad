/*
 * Checks when the server writes its rows and what it puts in them: after taps, on exit,
 * periodically, after failures and from the quit dialog. The tests change values in the managers,
 * call a save, advance game time and compare the stored rows with memory. saveCount ties the paths
 * together: it stays above 0 while a write is outstanding, holds back the periodic save meanwhile,
 * and returns to 0 once the writes have landed. Failures are staged at the backend, which is
 * either down altogether or refuses a set number of calls by name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/economy/CatManager.h"
#include "game/startup/NamedBandGame.h"

namespace {

class ServerSaves : public ::testing::Test {
protected:
    // Declared ahead of the references because each of them is initialised from the scene it
    // starts.
    NamedBandGame player;
    GameHarness& game = player.game;
    Server& server = *player.server;
    UpgradeManager& upgrades = *player.Manager<UpgradeManager>("UpgradeManager");
    GoldManager& gold = *player.Manager<GoldManager>("GoldManager");
    CatManager& skills = *player.Manager<CatManager>("CatManager");
    CatCaching& collection = *player.Manager<CatCaching>("CatCaching");
};

TEST_F(ServerSaves, ABurstOfMicrophoneTapsWritesOnceAfterTheLastTap) {
    const std::string before = player.Rows()["upgrade"]["updatedAt"];
    for (int tap = 1; tap <= 10; ++tap) {
        upgrades.mikeLevels[0] = tap;
        // Stop followed by start begins the wait anew on each tap. No write appears 0.2 s after a
        // tap, yet the last one has landed 0.35 s after its tap (0.2 + 0.15), so the delay lies
        // between the two.
        server.StopCoMikeLevel();
        server.StratCoMikeLevel();
        EXPECT_TRUE(server.isSavingMikeLevel);
        game.Advance(0.2);
        EXPECT_EQ(player.Rows()["upgrade"]["updatedAt"], before) << "tap " << tap << " wrote early";
    }
    game.Advance(0.15);
    auto rows = player.Rows();
    EXPECT_FALSE(server.isSavingMikeLevel);
    EXPECT_EQ(rows["upgrade"]["mike_Level"][0], 10);
    EXPECT_EQ(rows["upgrade"]["mike_Level"], nlohmann::json(upgrades.mikeLevels));
    EXPECT_NE(rows["upgrade"]["updatedAt"], before);
    EXPECT_EQ(server.saveCount, 0);
}

TEST_F(ServerSaves, GoldIsStoredAsTruncatedWholeGroups) {
    // The fraction is dropped, not rounded: 9999.7 is stored as 9999, where rounding would give
    // 10000.
    gold.goldStorageList = {9999.7f, 12.2f};
    server.ASaveGoldStorage();
    game.Frames(3);
    EXPECT_EQ(player.Rows()["item"]["goldStorageArray"], nlohmann::json({9999, 12}));
}

TEST_F(ServerSaves, ExitSaveWritesPendingLevelsOnlyWhileATapSaveWaits) {
    upgrades.stageLevels[0] = 7;
    server.StopCoStageLevel();
    server.StratCoStageLevel();
    // Shorter than the tap delay, so the tap's own save is still waiting and the exit save has to
    // carry level 7 itself.
    game.Advance(0.1);
    ASSERT_TRUE(server.SaveEndData(true));
    EXPECT_EQ(player.Rows()["upgrade"]["stage_Level"][0], 7);

    game.Advance(1);  // the tap's own save has gone out
    upgrades.mikeLevels[0] = 5;  // changed without a tap save: the exit set leaves upgrade alone
    const std::string before = player.Rows()["upgrade"]["updatedAt"];
    game.Advance(1);
    ASSERT_TRUE(server.SaveEndData(true));
    EXPECT_EQ(player.Rows()["upgrade"]["updatedAt"], before);
    EXPECT_EQ(player.Rows()["upgrade"]["mike_Level"][0], 1);
}

TEST_F(ServerSaves, ExitSaveRoundsSecondsHalfToEvenAndPutsRunningSkillsOnFullCooldown) {
    // 12.5 and 13.5 are exact in a float and lie halfway, so they go to their even neighbours 12
    // and 14; rounding half up would store 13 for the first. The other two simply go to the
    // nearest second.
    struct Case {
        float sec;
        int stored;
    } cases[] = {{12.5f, 12}, {13.5f, 14}, {12.4f, 12}, {12.6f, 13}};
    for (const auto& c : cases) {
        server.sec = c.sec;
        ASSERT_TRUE(server.SaveEndData(false));
        EXPECT_EQ(player.Rows()["time"]["time"]["sec"], c.stored) << c.sec;
    }
    // Fever still has 12 left to run, so the exit save replaces its cooldown of 40 with the full
    // 600, in memory as well as in the row.
    skills.feverRemainingTime = 12;
    skills.feverCooldownTime = 40;
    skills.autoClickCooldownTime = 33;
    ASSERT_TRUE(server.SaveEndData(true));
    auto time = player.Rows()["time"];
    EXPECT_EQ(skills.feverCooldownTime, 600);
    EXPECT_EQ(time["feverCooldownTime"], 600);
    EXPECT_EQ(time["autoClickCooldownTime"], 33);  // auto-click was not running
}

TEST_F(ServerSaves, ExitSaveWritesTheCollectionOnlyWhenQuitting) {
    player.Manager<FishManager>("FishManager")->fish = 42;
    // Passing false leaves fish out of the exit set, so the row keeps 0 while memory holds 42.
    ASSERT_TRUE(server.SaveEndData(false));
    EXPECT_EQ(player.Rows()["item"]["fish"], 0);
    ASSERT_TRUE(server.SaveEndData(true));
    EXPECT_EQ(player.Rows()["item"]["fish"], 42);
    // The exit save goes out as a Transaction. Its return value tells the caller whether the
    // progress was stored, which has to be known before the game closes.
    player.backend().FailNext("Transaction", 1);
    EXPECT_FALSE(server.SaveEndData(true));
}

TEST_F(ServerSaves, PeriodicSaveSavesGoldTwiceThenTheExitSetAndWaitsForOutstandingWrites) {
    // Restart the periodic save from a known moment.
    server.CancelInvoke("RepeatSeverSave");
    server.saveNum = 0;
    // Runs fall at 6, 14 and 22 s. The first step of 6.05 s puts each check just after a run
    // instead of on its boundary.
    server.InvokeRepeating("RepeatSeverSave", 6, 8, [this] { server.RepeatSeverSave(); });
    game.Advance(6.05);
    EXPECT_EQ(server.saveNum, 1);
    game.Advance(8);
    EXPECT_EQ(server.saveNum, 2);
    game.Advance(8);
    EXPECT_EQ(server.saveNum, 0);  // the third run saved the exit set

    player.backend().SetDown(true);
    // This write cannot land while the backend is down, so saveCount stays above 0 and the run due
    // at 30 s leaves saveNum at 0.
    server.ASaveFish();
    game.Advance(8);  // the fourth run finds a write outstanding
    EXPECT_GT(server.saveCount, 0);
    EXPECT_EQ(server.saveNum, 0);
    player.backend().SetDown(false);
    // Ends at about 32.5 s, before the next regular run at 38 s, so a saveNum of 1 can only come
    // from the postponed run.
    game.Advance(2.5);
    EXPECT_EQ(server.saveCount, 0);
    EXPECT_EQ(server.saveNum, 1);  // postponed run, once
}

TEST_F(ServerSaves, AnOutageLosesNothingAndEveryRowMatchesMemoryAfterwards) {
    player.backend().SetDown(true);
    player.Manager<FishManager>("FishManager")->fish = 77;
    server.ASaveFish();
    upgrades.mikeLevels[2] = 4;
    gold.goldStorageList = {1234, 5};
    server.ASaveMikeLevelAndGold();
    server.AddJelly(9, false, false);
    game.Advance(60);
    // One each for fish, levels with gold, and jelly: a write retried for a whole minute still
    // counts once.
    EXPECT_EQ(server.saveCount, 3);
    player.backend().SetDown(false);
    game.Advance(2);
    EXPECT_EQ(server.saveCount, 0);
    auto rows = player.Rows();
    EXPECT_EQ(rows["item"]["fish"], 77);
    EXPECT_EQ(rows["item"]["jelly"], 9);
    // The balance kept growing during the outage; its next save stores the balance of now.
    std::vector<int> wholeGroups;
    // Cut to whole numbers as the save does, so that the floats in memory can be compared with the
    // row.
    for (float group : gold.goldStorageList) wholeGroups.push_back(static_cast<int>(group));
    server.ASaveGoldStorage();
    game.Frames(2);
    rows = player.Rows();
    EXPECT_EQ(rows["item"]["goldStorageArray"], nlohmann::json(wholeGroups));
    EXPECT_EQ(rows["upgrade"]["mike_Level"][2], 4);
    EXPECT_EQ(rows["upgrade"]["mike_Level"], nlohmann::json(upgrades.mikeLevels));
}

TEST_F(ServerSaves, AFailedWriteIsRetriedEveryEightTenthsOfASecond) {
    player.Manager<FishManager>("FishManager")->fish = 31;
    // Two failures use up the first write and the first retry. The retries come about 0.8 s and
    // 1.6 s after the failure, so the checks at 1.4 s and 1.8 s fall on either side of the second
    // one.
    player.backend().FailNext("UpdateRow", 2);
    server.ASaveFish();
    game.Frames(3);  // the token check, then the first write fails
    EXPECT_FALSE(server.isSuccess);
    EXPECT_EQ(server.saveCount, 1);
    game.Advance(1.4);  // the first retry (0.8 s later) has failed too, the second is not due yet
    EXPECT_EQ(player.Rows()["item"]["fish"], 0);
    game.Advance(0.4);
    EXPECT_EQ(player.Rows()["item"]["fish"], 31);
    EXPECT_EQ(server.saveCount, 0);
}

TEST_F(ServerSaves, AFailedFreeDrawMarkerWriteIsRetriedUntilItLands) {
    player.Manager<Shop>("Shop")->temp = {16, 16};
    player.backend().FailNext("UpdateRow", 2);
    server.SaveTemp();
    // No frame has run since the call: SaveTemp has already met its first failure when it returns,
    // whereas the fish write above needs frames to get that far.
    EXPECT_EQ(server.saveCount, 1);
    EXPECT_FALSE(server.isSuccess);
    game.Advance(3);
    EXPECT_EQ(server.saveCount, 0);
    EXPECT_EQ(player.Rows()["mission"]["temp"], nlohmann::json({16, 16}));
}

TEST_F(ServerSaves, DrawsWithAnEmptyEquipmentMapWriteNothing) {
    player.Manager<FishManager>("FishManager")->fish = 5;
    // An empty map stops the whole write, so the changed fish stays unsaved too and its row keeps
    // 0.
    server.ASaveDrawAcc();
    server.ASaveDrawCostume();
    EXPECT_EQ(server.saveCount, 0);
    game.Frames(3);
    EXPECT_EQ(player.Rows()["item"]["fish"], 0);
}

TEST_F(ServerSaves, CatalogueWritesCarryTheirColumns) {
    // The three numbers are stored under the names count, level and progress, in that order.
    collection.accessoryMap = {{"a3", {2, 1, 0}}};
    collection.holdingAccessory = {3};
    server.silk = 11;
    server.ASaveDrawAcc();
    upgrades.currentMic = 2;
    upgrades.currentStage = 1;
    server.ASaveCurrentTool();
    server.ASaveDailyContent(Mission::EDailyMissionContent::DailyClick);
    game.Frames(5);
    auto rows = player.Rows();
    EXPECT_EQ(rows["equipment"]["accessoryMap"], nlohmann::json({{"a3", {{"count", 2}, {"level", 1}, {"progress", 0}}}}));
    EXPECT_EQ(rows["item"]["silk"], 11);
    EXPECT_EQ(rows["upgrade"]["currentTool"],
              nlohmann::json({{"currentMic", 2}, {"currentStage", 1}, {"currentDonationBox", 0}}));
    // The chosen microphone is kept in two rows, here and in upgrade's currentTool, and both have
    // to follow a change.
    EXPECT_EQ(rows["information"]["currentMic"], 2);
    EXPECT_EQ(server.saveCount, 0);
}

TEST_F(ServerSaves, GrantsStopAtTheLargestBalanceInsteadOfWrapping) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    FishManager& fish = *player.Manager<FishManager>("FishManager");
    struct Case {
        const char* name;
        // Points at the live balance, so a case can preset it and read it again after the grant.
        int* balance;
        const char* column;
        std::function<void()> grant;
    } cases[] = {
        {"fish", &fish.fish, "fish", [&] { server.AddFish(200, false, false, true); }},
        {"silk", &server.silk, "silk", [&] { server.AddSilk(200, false, false); }},
        {"jelly", &server.jelly, "jelly", [&] { server.AddJelly(200, false, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.balance = 2'147'483'600;
        // 2147483600 + 200 is 153 more than an int can hold. Plain addition would overflow, which
        // is undefined for signed integers, so the grant has to stop at the limit.
        c.grant();
        game.Frames(3);
        EXPECT_EQ(*c.balance, kLargest);
        EXPECT_EQ(player.Rows()["item"][c.column], kLargest);
    }
    fish.fish = 10;
    server.AddFish(5, false, false, true);
    EXPECT_EQ(fish.fish, 15);
}

// The quit button never closes the game on progress it could not store: it says so, and keeps
// trying while its dialog stays open.
TEST_F(ServerSaves, TheQuitButtonSaysWhenItCannotSaveAndQuitsOnceItCan) {
    UIManager& ui = *player.Manager<UIManager>("UIManager");
    game.driver().RunLine("key back");
    ASSERT_TRUE(ui.gameEndPopUp->activeSelf());
    player.backend().SetDown(true);
    game.Tap("Canvas/Overlay/GameEndPopUp/QuitButton");
    game.Advance(3);
    EXPECT_FALSE(game.engine().hasQuit());
    EXPECT_TRUE(ui.gameEndPopUp->activeSelf());
    EXPECT_EQ(ui.puchaseFailedText->text, "아직 저장하지 못했어요. 다시 저장하는 중이에요.");
    EXPECT_GT(ui.puchaseFailedPopup->gameObject().GetSiblingIndex(), ui.gameEndPopUp->GetSiblingIndex())
        << "the notice is drawn over the dialog";
    // Quit is not tapped again: the attempts made by the open dialog are what end the game.
    player.backend().SetDown(false);
    game.Advance(1.5);
    // From here on ui, server and the other scene references must not be used.
    EXPECT_TRUE(game.engine().hasQuit());  // the scene is gone with it
}

TEST_F(ServerSaves, ClosingTheQuitDialogStopsTheSaveAttempts) {
    UIManager& ui = *player.Manager<UIManager>("UIManager");
    game.driver().RunLine("key back");
    player.backend().SetDown(true);
    game.Tap("Canvas/Overlay/GameEndPopUp/QuitButton");
    // Cancelled while the backend is still down, so no attempt can have succeeded yet. The 3 s
    // after its return are twice the time in which the test above quits.
    game.Tap("Canvas/Overlay/GameEndPopUp/CancelButton");
    player.backend().SetDown(false);
    game.Advance(3);
    EXPECT_FALSE(game.engine().hasQuit());
    EXPECT_FALSE(ui.gameEndPopUp->activeSelf());
}

}  // namespace
