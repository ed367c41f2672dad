/*
 * Checks attendance claims and play-time rewards against both the live managers and the stored
 * rows. A test sets server fields or a backend row, triggers a claim, and runs frames before it
 * reads the rows back. Attendance follows the stored count and the backend's clock, while a
 * play-time claim needs hour, min and sec to have run down to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/startup/ChartCell.h"
#include "game/startup/NamedBandGame.h"

namespace {

class ServerRewards : public ::testing::Test {
protected:
    // Must stay the first member: the references below are initialised in declaration order from
    // the game it builds.
    NamedBandGame player;
    GameHarness& game = player.game;
    Server& server = *player.server;
    FishManager& fish = *player.Manager<FishManager>("FishManager");
    UIManager& ui = *player.Manager<UIManager>("UIManager");
};

TEST_F(ServerRewards, AnAdClaimOfDayTwoDoublesTheFishAndASecondClaimThatDayDoesNothing) {
    // One stored claim makes the next one day 2, whose 50 fish the ad doubles to 100.
    ASSERT_TRUE(player.backend().UpdateRow("time", server.timeInDate, {{"attendanceCount", 1}}).IsSuccess());
    server.CheckAdAttendance();  // day 2 pays 50 fish in the shipped chart
    game.Frames(3);
    EXPECT_EQ(fish.fish, 100);
    EXPECT_TRUE(ui.popUpAdButton->activeSelf());
    EXPECT_EQ(server.saveAmout, 100);
    EXPECT_TRUE(server.disabledImage[1]->activeSelf());
    auto time = player.Rows()["time"];
    EXPECT_EQ(time["attendanceCount"], 2);
    EXPECT_EQ(player.Rows()["item"]["fish"], 100);

    // Ad and normal claims share the one claim a day allows, so fish and count stay as they were.
    server.CheckNormalAttendance();
    game.Frames(3);
    EXPECT_EQ(fish.fish, 100);
    EXPECT_EQ(player.Rows()["time"]["attendanceCount"], 2);
}

TEST_F(ServerRewards, ClaimsOnAnyLaterDayClimbTheBoardUpToTheSeventhDaysCat) {
    Shop& shop = *player.Manager<Shop>("Shop");
    // Days count from 1 and chart rows from 0, so day 7 reads row 6. The number is an amount of
    // fish on days 1 and 2 but a cat's id on day 7, where it is looked up in holdingCat.
    const auto give = [&](int day) { return chart::Int(server.dailyAttendanceData, day - 1, "DailyAttendance_Give_Count"); };
    const auto claimAfter = [&](double secondsLater) {
        player.backend().MoveClock(secondsLater);
        player.backend().RefreshAccessToken();  // days away outlive the access token
        server.CheckNormalAttendance();
        game.Frames(3);
        return player.Rows()["time"]["attendanceCount"].get<int>();
    };
    // Claims on the 1st, the 3rd and the 10th of a month are days 1, 2 and 3 of the board.
    EXPECT_EQ(claimAfter(0), 1);
    EXPECT_EQ(fish.fish, give(1));
    EXPECT_EQ(claimAfter(2 * 86400), 2);
    EXPECT_EQ(fish.fish, give(1) + give(2));
    const int boxes = shop.premiumBoxOpenCount;
    EXPECT_EQ(claimAfter(7 * 86400), 3);
    EXPECT_EQ(fish.fish, give(1) + give(2)) << "day 3 is a premium box, no fish";
    EXPECT_EQ(shop.premiumBoxOpenCount, boxes + 1);

    // The seventh claim gives the chart's cat, and then the board is done.
    ASSERT_TRUE(player.backend().UpdateRow("time", server.timeInDate, {{"attendanceCount", 6}}).IsSuccess());
    EXPECT_EQ(claimAfter(86400), 7);
    const auto& cats = player.Manager<CatCaching>("CatCaching")->holdingCat;
    EXPECT_NE(std::find(cats.begin(), cats.end(), give(7)), cats.end());
    EXPECT_FALSE(server.eventCat->activeSelf());
    // An eighth claim leaves the count at 7, so the board does not start again at day 1.
    EXPECT_EQ(claimAfter(86400), 7);
}

TEST_F(ServerRewards, ANewPlayersFirstClaimOfTheRunIsDayOneWithoutReadingTheRow) {
    // A row that would refuse the claim: already claimed today, three days in.
    ASSERT_TRUE(player.backend()
                    .UpdateRow("time", server.timeInDate,
                               {{"attendanceCount", 3}, {"attendanceDate", server.currentTime}})
                    .IsSuccess());
    // With this flag set the claim ignores the row: the stored 3 becomes 1 instead of 4, and
    // today's date does not refuse it. The claim clears the flag, so the next one is no longer
    // exempt.
    server.bFirstCheck = true;
    server.CheckNormalAttendance();
    game.Frames(3);
    EXPECT_FALSE(server.bFirstCheck);
    EXPECT_EQ(fish.fish, chart::Int(server.dailyAttendanceData, 0, "DailyAttendance_Give_Count"));
    EXPECT_EQ(player.Rows()["time"]["attendanceCount"], 1);
}

TEST_F(ServerRewards, EachDayPaysOneFewerPlayTimeRewardThanTheLadderHasRows) {
    server.connectionTimeMaxLevel = chart::RowCount(server.dwellData);
    int claims = 0;
    // Two attempts more than there are rows, so that a claim past the top level would be counted.
    for (int attempt = 0; attempt < server.connectionTimeMaxLevel + 2; ++attempt) {
        server.hour = 0, server.min = 0, server.sec = 0;
        const int before = server.connectionTimeLevel;
        server.ClcikConnectionTimeButton(false);
        if (server.connectionTimeLevel > before) ++claims;
    }
    // The level starts at 1 and stops at the maximum, so a ladder of 6 rows would pay 5 times.
    EXPECT_EQ(claims, server.connectionTimeMaxLevel - 1);
    EXPECT_EQ(server.connectionTimeLevel, server.connectionTimeMaxLevel);
    game.Frames(3);
    EXPECT_EQ(player.Rows()["time"]["connectionTimeLevel"], server.connectionTimeMaxLevel);
}

TEST_F(ServerRewards, APlayTimeClaimBeforeTheCountdownEndsIsRefused) {
    // Set well above level 1, so the refusal comes from the minute left and not from the end of
    // the ladder.
    server.connectionTimeMaxLevel = 6;
    server.min = 1;
    server.ClcikConnectionTimeButton(false);
    EXPECT_EQ(server.connectionTimeLevel, 1);
    EXPECT_EQ(fish.fish, 0);
}

TEST_F(ServerRewards, AnEndedCountdownPaysTheLevelAndStartsTheNext) {
    server.connectionTimeMaxLevel = 6;
    server.min = 0, server.sec = 0, server.hour = 0;
    server.ClcikConnectionTimeButton(false);
    game.Frames(3);
    EXPECT_EQ(fish.fish, 10);  // twice the first row's 5
    EXPECT_EQ(server.connectionTimeLevel, 2);
    EXPECT_FALSE(server.timecheck);
    auto rows = player.Rows();
    EXPECT_EQ(rows["time"]["connectionTimeLevel"], 2);
    EXPECT_EQ(rows["item"]["fish"], 10);
}

}  // namespace
