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

}  // namespace
