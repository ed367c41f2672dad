#include <gtest/gtest.h>

#include "game/startup/NamedBandGame.h"

namespace {

TEST(ServerRankings, MinutesPlayedShowAsMinutesOrHoursAndEmptyLinesAsDashes) {
    NamedBandGame player;
    Server& server = *player.server;
    UIManager& ui = *player.Manager<UIManager>("UIManager");
    server.SetRTRankList();
    player.game.Frames(3);
    ASSERT_FALSE(server.rankUuid4.empty());
    struct Case {
        int minutes;
        const char* top;
        const char* own;
    } cases[] = {{59, "59분 이상", "0시간 이상"}, {125, "2시간 이상", "2시간 이상"}};
    for (const auto& c : cases) {
        server.connectionMin = c.minutes;
        server.ASaveConnectionMin();
        player.game.Frames(3);
        server.GetConnectionMinRanking();
        player.game.Frames(3);
        EXPECT_EQ(ui.rankingTop10_Score[0]->text, c.top);
        EXPECT_EQ(ui.rankingTop10_Nickname[0]->text, "냥밴드<size=45>밴드</size>");
        EXPECT_EQ(ui.rankingMyRTRank_Score->text, c.own);
        EXPECT_EQ(ui.rankingMyRTRank_Rank->text, "1");
        EXPECT_EQ(ui.rankingTop10_Score[1]->text, "-");
        EXPECT_EQ(ui.rankingTop10_Nickname[9]->text, "-");
    }
    server.GetCatCountRanking();
    player.game.Frames(3);
    EXPECT_EQ(ui.rankingTop10_Score[0]->text, "1마리(1%)");
}

TEST(ServerRankings, ALeadersAccessoryTwoOrSixteenIsDrawnBehindTheCat) {
    NamedBandGame player;
    Server& server = *player.server;
    std::string self;  // the player's own handle: its public row stands in for a leader's
    player.backend().GetUserInfoAsync([&](const platform::BackendReply& reply) {
        self = reply.Body()["row"].value("gamerInDate", "");
    });
    player.game.Frames(2);
    ASSERT_FALSE(self.empty());
    struct Case {
        int accessory;
        int renderer;  // 2 in front, 3 behind
    } cases[] = {{2, 3}, {16, 3}, {5, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.accessory);
        for (auto* part : server.cat) part->gameObject().SetActive(part == server.cat[0] || part == server.cat[1]);
        ASSERT_TRUE(player.backend().UpdateRow("information", server.informationInDate, {{"currentAcc", c.accessory}}).IsSuccess());
        server.GetRTRankingUserInfo(Server::EButton::CatCount, self, "선두");
        player.game.Frames(3);
        EXPECT_TRUE(server.cat[c.renderer]->gameObject().activeSelf());
        EXPECT_FALSE(server.cat[5 - c.renderer]->gameObject().activeSelf());
        EXPECT_FALSE(server.cat[4]->gameObject().activeSelf()) << "no costume worn";
        EXPECT_EQ(server.introRankingNickNames[0]->text, "선두<size=24>밴드</size>");
    }
}

}  // namespace

namespace {

// The ranking row's read fails once: it is asked again, the minutes played meanwhile are added to
// the stored ones, and the update held until the row was known goes out then.
TEST(ServerRankings, AFailedRankingRowReadIsRetriedAndHeldUpdatesGoOutOnceItIsKnown) {
    NamedBandGame player;
    Server& server = *player.server;
    ASSERT_TRUE(player.backend()
                    .UpdateRow("ranking", server.rankingInDate, {{"CONNECTION_MIN", 40}})
                    .IsSuccess());
    server.rankingInDate.clear();
    server.connectionMin = 5;  // minutes of this run, counted before the row was known
    player.backend().FailNext("GetMyRow", 1);
    server.SetRanking();
    player.game.Frames(3);
    EXPECT_TRUE(server.rankingInDate.empty());
    server.ASaveConnectionMin();  // held: there is no row to write to yet
    player.game.Frames(3);
    EXPECT_EQ(player.Rows()["ranking"]["CONNECTION_MIN"], 40);
    player.game.Advance(1.5);
    EXPECT_FALSE(server.rankingInDate.empty());
    EXPECT_EQ(server.connectionMin, 45);
    EXPECT_EQ(player.Rows()["ranking"]["CONNECTION_MIN"], 45);
}

}  // namespace
