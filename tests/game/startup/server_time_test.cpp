/*
 * Runs the game against its backend with a movable clock to check what time does to a player: how
 * dates are read, how timers catch up after an absence, what a new day resets and what a pause
 * stores. An absence is made in one of two ways. The fixture moves the clock and has the server
 * read its time row again in the same run, while NextRun starts a second game on the data
 * directory the first one left behind. In both, the clock has to move before the server reads, or
 * no time would seem to have passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/startup/ChartCell.h"
#include "game/startup/ServiceDate.h"
#include "game/startup/NamedBandGame.h"

namespace {

// The stored forms carry no zone and are read as Korean time, nine hours ahead of UTC: 16:06:37 on
// the slashed date comes back as 07:06:37Z. Unreadable text gives an empty result, so callers have
// to test before dereferencing.
TEST(ServiceDate, ReadsTheServiceFormAndTheTwoStoredFormsInTheDayZone) {
    auto iso = servicedate::Parse("2020-04-01T04:18:03.000Z");
    auto meridiem = servicedate::Parse("2020-04-01 PM 1:18:03");  // 13:18 KST = 04:18 UTC
    auto slashed = servicedate::Parse("04/01/2020 16:06:37");
    ASSERT_TRUE(iso && meridiem && slashed);
    EXPECT_EQ(*iso, *meridiem);
    EXPECT_EQ(servicedate::Format(*slashed), "2020-04-01T07:06:37.000Z");
    EXPECT_EQ(servicedate::Parse(servicedate::Format(*iso)), iso);
    EXPECT_FALSE(servicedate::Parse("yesterday"));
    // Days turn at midnight in Korea: 14:59 and 15:00 UTC fall on different days there.
    EXPECT_FALSE(servicedate::IsSameDay(*servicedate::Parse("2025-01-01T14:59:59Z"),
                                        *servicedate::Parse("2025-01-01T15:00:00Z")));
    EXPECT_TRUE(servicedate::IsSameDay(*servicedate::Parse("2025-01-01T15:00:00Z"),
                                       *servicedate::Parse("2025-01-02T14:00:00Z")));
}

class ServerTime : public ::testing::Test {
protected:
    // Must stay the first member: the references below are bound from it, and members are
    // initialised in the order of declaration.
    NamedBandGame player;
    GameHarness& game = player.game;
    Server& server = *player.server;
    CatManager& skills = *player.Manager<CatManager>("CatManager");
    Shop& shop = *player.Manager<Shop>("Shop");

    void ReadTimeRowAfter(double secondsAway) {
        player.backend().MoveClock(secondsAway);
        player.backend().RefreshAccessToken();  // a long absence outlives the access token
        server.CheckTime();
        server.ReadTimeTable();
        game.Frames(3);
    }
};

// The cooldowns start at 4000 and the box at 3600. After 3570 seconds they stand at 4000 - 3570 =
// 430 and 3600 - 3570 = 30. At 3601 seconds the credited time is capped at 3600, yet the cooldowns
// go to 0 and not to the 400 that subtraction would leave, so reaching the cap clears them
// outright.
TEST(ServerTimeAway, CatchesUpCooldownsAndTheBoxTimerAndIsCappedAtAnHour) {
    struct Case {
        double away;
        int seconds, cooldown, box;
        bool offered;
    } cases[] = {
        {59 * 60 + 30, 3570, 430, 30, true},
        {3601, 3600, 0, 0, true},
        {-30, 0, 4000, 3600, false},  // a clock behind the last save grants nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away);
        // A new game for each case, so that one case's clock move and timers can't carry over into
        // the next.
        auto fresh = std::make_unique<NamedBandGame>();
        Server& s = *fresh->server;
        auto& row = *fresh;
        ASSERT_TRUE(row.backend()
                        .UpdateRow("time", s.timeInDate,
                                   {{"feverCooldownTime", 4000}, {"autoClickCooldownTime", 4000},
                                    {"adEquipmentBoxSec", 3600}})
                        .IsSuccess());
        row.backend().MoveClock(c.away);
        row.backend().RefreshAccessToken();  // a long absence outlives the access token
        s.CheckTime();
        s.ReadTimeTable();
        row.game.Frames(3);
        EXPECT_EQ(s.seconds, c.seconds);
        EXPECT_EQ(row.Manager<CatManager>("CatManager")->feverCooldownTime, c.cooldown);
        EXPECT_EQ(row.Manager<CatManager>("CatManager")->autoClickCooldownTime, c.cooldown);
        EXPECT_NEAR(row.Manager<Shop>("Shop")->adEquipmentBoxSec, c.box, 0.1);  // less the frames since
        EXPECT_EQ(s.offlineRewardCheck, c.offered);
    }
}

TEST_F(ServerTime, ANewDayRestartsThePlayTimeLadder) {
    server.connectionTimeMaxLevel = chart::RowCount(server.dwellData);
    ASSERT_TRUE(player.backend().UpdateRow("time", server.timeInDate, {{"connectionTimeLevel", 4}}).IsSuccess());
    // A full 24 hours crosses midnight in Korea whatever the hour at which the test runs.
    ReadTimeRowAfter(86400);
    EXPECT_TRUE(server.mbNxetDay);
    EXPECT_EQ(server.connectionTimeLevel, 1);
    // The level-1 countdown has begun: its first minute already shows as 59 seconds.
    EXPECT_EQ(server.min, server.ReturnConnectionTime() - 1);
    EXPECT_GT(server.sec, 58);
}

TEST_F(ServerTime, TheAdBoxLabelShowsWholeMinutesAndSeconds) {
    // After one frame a little under 125.9 is left, which is 2 minutes and 5 seconds. The fraction
    // is dropped; rounding would show 06.
    shop.adEquipmentBoxSec = 125.9f;
    game.Frames(1);
    EXPECT_EQ(shop.adEquipmentBoxTimeText->text, "02 : 05");
    EXPECT_FALSE(server.isReadyAdEquipmentBox);
}

TEST_F(ServerTime, APausedGameSavesItsExitSet) {
    // The half second shows that the row holds whole seconds: 20.5 is stored as 20.
    server.hour = 0, server.min = 3, server.sec = 20.5f;
    game.engine().Pause(true);
    EXPECT_TRUE(server.isPaused);
    auto time = player.Rows()["time"]["time"];
    EXPECT_EQ(time["min"], 3);
    EXPECT_EQ(time["sec"], 20);
}

// The game started afresh on the same data, as the player's next day or next hour would.
struct NextRun {
    // The clock moves before start-up is finished, so the day check already sees the later time.
    // EXPECT is used since a fatal assertion can't return from a constructor.
    explicit NextRun(const std::filesystem::path& dir, double clockMove) : game({.dataDir = dir}) {
        if (clockMove > 0) game.driver().RunLine("clock +" + std::to_string(static_cast<long long>(clockMove)));
        server = game.Find("Managers/Server")->GetComponent<Server>();
        EXPECT_TRUE(game.FinishStartUp(10));
        shop = game.Find("Managers/Shop")->GetComponent<Shop>();
        mission = game.Find("Managers/Mission")->GetComponent<Mission>();
    }
    // The list holds one entry per remaining use, so the count of equal markers is the number
    // left: {16, 16} means two boxes.
    int Markers(int marker) const { return static_cast<int>(std::count(shop->temp.begin(), shop->temp.end(), marker)); }
    nlohmann::json Rows() { return game.host()->backend().DumpMyRows(); }

    GameHarness game;
    Server* server = nullptr;
    Shop* shop = nullptr;
    Mission* mission = nullptr;
};

TEST(ServerNewDay, ADayBetweenRunsResetsTheDailyMissionsBoxesFreeDrawAndPlayTimeOnce) {
    // The process id keeps test runs going on at the same time out of each other's data, and the
    // removal clears what an earlier run with the same id may have left.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-new-day-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        NamedBandGame first({.dataDir = dir});
        Server& s = *first.server;
        auto& shop = *first.Manager<Shop>("Shop");
        auto& mission = *first.Manager<Mission>("Mission");
        // Three ad boxes used, some of today's missions done, three play-time rewards claimed.
        shop.temp = {16, 16};
        mission.dailyClickCount = 5;
        mission.dailyMissionClear = {1, 0, 0, 0, 0, 0};
        s.connectionTimeLevel = 4;
        // The next run knows only what is stored, so the values set in memory are written to the
        // rows too.
        ASSERT_TRUE(first.backend()
                        .UpdateRow("mission", s.missionInDate,
                                   {{"temp", shop.temp}, {"dailyClick", 5}, {"dailyMissionClear", mission.dailyMissionClear}})
                        .IsSuccess());
        ASSERT_TRUE(first.backend().UpdateRow("time", s.timeInDate, {{"connectionTimeLevel", 4}}).IsSuccess());
    }
    {
        NextRun next(dir, 86400);
        EXPECT_TRUE(next.server->mbNxetDay);
        EXPECT_EQ(next.mission->dailyClickCount, 0);
        EXPECT_EQ(next.mission->dailyMissionClear, std::vector<int>(6, 0));
        // Topped up to five, not increased by five: the two left over would otherwise make seven.
        EXPECT_EQ(next.Markers(16), 5);
        EXPECT_EQ(next.Markers(Server::FREE_DRAW_TEMP_NUM), 1);
        EXPECT_EQ(next.shop->adEquipmentBoxCountText->text, "남은 횟수 x 5");
        EXPECT_EQ(next.shop->normalBoxPrice->text, "무료 뽑기");
        EXPECT_EQ(next.server->connectionTimeLevel, 1);
        EXPECT_GE(next.server->min, next.server->ReturnConnectionTime() - 1);  // level 1's minutes, counting
        // The rows are read as well as the objects, since a reset that stayed in memory would be
        // lost at the next start.
        next.game.Frames(2);
        auto rows = next.Rows();
        EXPECT_EQ(rows["mission"]["dailyClick"], 0);
        EXPECT_EQ(rows["mission"]["dailyMissionClear"], nlohmann::json(std::vector<int>(6, 0)));
        EXPECT_EQ(rows["mission"]["temp"], nlohmann::json(next.shop->temp));
        EXPECT_EQ(rows["time"]["connectionTimeLevel"], 1);
        // One box taken later that day.
        next.shop->temp.erase(std::find(next.shop->temp.begin(), next.shop->temp.end(), 16));
        // Stores the four boxes still left, which the run below must find unchanged.
        ASSERT_TRUE(next.server->SaveEndData(true));
    }
    {  // the same day again: nothing is topped up or added twice
        NextRun again(dir, 60);
        EXPECT_FALSE(again.server->mbNxetDay);
        EXPECT_EQ(again.Markers(16), 4);
        EXPECT_EQ(again.Markers(Server::FREE_DRAW_TEMP_NUM), 1);
        EXPECT_EQ(again.shop->adEquipmentBoxCountText->text, "남은 횟수 x 4");
    }
    std::filesystem::remove_all(dir);
}

// A plus sign in the text has to become %2B, and a space must not become a plus, as form encoding
// would have it.
TEST(ServerEscapeURL, SpacesReachTheMailProgramAsPercentTwenty) {
    NamedBandGame player;
    EXPECT_EQ(player.server->EscapeURL("a b+c"), "a%20b%2Bc");
}

}  // namespace
