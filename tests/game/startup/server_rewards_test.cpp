#include <gtest/gtest.h>

#include "game/startup/NamedBandGame.h"

namespace {

class ServerRewards : public ::testing::Test {
protected:
    NamedBandGame player;
    GameHarness& game = player.game;
    Server& server = *player.server;
    FishManager& fish = *player.Manager<FishManager>("FishManager");
    UIManager& ui = *player.Manager<UIManager>("UIManager");
};

TEST_F(ServerRewards, AnAdClaimOfDayTwoDoublesTheFishAndASecondClaimThatDayDoesNothing) {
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

    server.CheckNormalAttendance();
    game.Frames(3);
    EXPECT_EQ(fish.fish, 100);
    EXPECT_EQ(player.Rows()["time"]["attendanceCount"], 2);
}

TEST_F(ServerRewards, APlayTimeClaimBeforeTheCountdownEndsIsRefused) {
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
