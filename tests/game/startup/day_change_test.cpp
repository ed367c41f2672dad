/*
 * Checks that a new day resets the daily progress once, whether midnight passes during play, while
 * the game is in the background, or between two starts. A first game stores progress in a data
 * directory and quits; a second start on the same directory then shows whether the reset was
 * stored and is not repeated. The helpers look at both the managers in memory and the stored rows,
 * since a reset that reached only one of them would return or be lost at the next start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/startup/NamedBandGame.h"
#include "game/startup/NextStart.h"

namespace {

constexpr engine::Micros kNewYearUtc = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC, 09:00 in the day zone
// 14 h 58 min after 09:00 is 23:58 in the day zone, although it is still the afternoon in UTC.
constexpr engine::Micros kTwoMinutesToMidnight = kNewYearUtc + (14 * 3600 + 58 * 60) * 1'000'000LL;

// Ad boxes and the free draw share the one list, told apart by value, so what is left of either is
// found by counting its marker.
int Markers(const Shop& shop, int marker) { return static_cast<int>(std::count(shop.temp.begin(), shop.temp.end(), marker)); }

// Yesterday's daily progress, stored: clicks counted, every ad box used, the free draw gone, two
// play-time rewards claimed.
void PlayADay(NamedBandGame& player) {
    Server& server = *player.server;
    player.Manager<Mission>("Mission")->dailyClickCount = 5;
    player.Manager<Shop>("Shop")->temp = {};
    server.connectionTimeLevel = 3;
    ASSERT_TRUE(server.SaveEndData(false));
    // The level is put into the time row directly, so the stored value is 3 whatever SaveEndData
    // writes.
    ASSERT_TRUE(player.backend().UpdateRow("time", server.timeInDate, {{"connectionTimeLevel", 3}}).IsSuccess());
}

// What the first moment of a new day leaves in memory and in the rows.
void ExpectANewDay(Server& server, Mission& mission, Shop& shop, const nlohmann::json& rows) {
    EXPECT_TRUE(server.mbNxetDay);
    EXPECT_EQ(mission.dailyClickCount, 0);
    EXPECT_EQ(Markers(shop, Shop::AD_EQUIMENT_NUM), Shop::FREE_EQUIPMENT_BOX_COUNT);
    EXPECT_EQ(Markers(shop, Server::FREE_DRAW_TEMP_NUM), 1);
    EXPECT_EQ(server.connectionTimeLevel, 1);
    EXPECT_EQ(rows["mission"]["dailyClick"], 0);
    EXPECT_EQ(rows["mission"]["temp"], nlohmann::json(shop.temp));
    EXPECT_EQ(rows["time"]["connectionTimeLevel"], 1);
}

// The day's progress made after the reset survives the next start of the same day.
void ExpectTheSameDay(NextStart& next, int dailyClicks) {
    EXPECT_FALSE(next.Manager<Server>("Server").mbNxetDay);
    EXPECT_EQ(next.Manager<Mission>("Mission").dailyClickCount, dailyClicks);
    EXPECT_EQ(Markers(next.Manager<Shop>("Shop"), Server::FREE_DRAW_TEMP_NUM), 1);
    EXPECT_EQ(next.Manager<Server>("Server").connectionTimeLevel, 1);
}

TEST(DayChange, PlayingAcrossMidnightStartsTheNewDayOnce) {
    const auto dir = FreshDataDir("across-midnight");
    {
        NamedBandGame player({.clockStart = kTwoMinutesToMidnight, .dataDir = dir});
        PlayADay(player);
        auto& mission = *player.Manager<Mission>("Mission");
        auto& shop = *player.Manager<Shop>("Shop");
        EXPECT_FALSE(player.server->mbNxetDay);
        // 150 seconds from 23:58 ends after 00:00, so the day changes while the game is running.
        player.game.Advance(150);
        ExpectANewDay(*player.server, mission, shop, player.Rows());
        mission.dailyClickCount = 2;  // today's first clicks
        player.game.driver().RunLine("quit");
    }
    // The first game is gone by now: its scope ends before the directory is opened again.
    NextStart next(dir, 3600);
    ExpectTheSameDay(next, 2);
}

TEST(DayChange, ComingBackFromTheBackgroundOnALaterDayStartsTheNewDayOnce) {
    const auto dir = FreshDataDir("back-next-day");
    {
        NamedBandGame player({.dataDir = dir});
        PlayADay(player);
        player.game.driver().RunLine("pause");
        // The clock jumps a whole day while the game is paused, so the change can be noticed only
        // once it resumes.
        player.game.driver().RunLine("clock +86400");
        player.game.driver().RunLine("resume");
        player.game.Advance(2);
        auto& mission = *player.Manager<Mission>("Mission");
        ExpectANewDay(*player.server, mission, *player.Manager<Shop>("Shop"), player.Rows());
        mission.dailyClickCount = 3;
        player.game.driver().RunLine("quit");
    }
    NextStart next(dir);
    ExpectTheSameDay(next, 3);
}

// The play-time level of the new day is written only by the end-of-loading write.
TEST(DayChange, TheNewDaysPlayTimeResetOutlivesAFailedEndOfLoadingWrite) {
    const auto dir = FreshDataDir("reset-write-fails");
    {
        NamedBandGame player({.dataDir = dir});
        player.server->GetConnectionTimeReward(false);
        player.game.Advance(1);
        ASSERT_EQ(player.Rows()["time"]["connectionTimeLevel"], 2);
        player.game.driver().RunLine("quit");
    }
    {
        GameHarness game({.dataDir = dir});
        game.driver().RunLine("clock +86400");
        // This player's rows already exist, so no first-run write uses up the one failure before
        // the end of loading.
        game.host()->backend().FailNext("Transaction", 1);
        ASSERT_TRUE(game.FinishStartUp(10));
        game.Advance(3);
        EXPECT_EQ(game.host()->backend().DumpMyRows()["time"]["connectionTimeLevel"], 1);
        game.driver().RunLine("quit");
    }
    NextStart next(dir);
    EXPECT_EQ(next.Manager<Server>("Server").connectionTimeLevel, 1);
}

}  // namespace
