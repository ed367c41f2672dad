/*
 * Checks how rankings answer through the service's calls: the order of the rows, a player's own
 * rank, updates that change nothing, and who is ranked at all. Most tests start from twelve named
 * players whose scores are written one second apart, so the expected places follow from score
 * first and then from the time the score was reached. Tests change scores through the service and
 * then read the ranking back, either as a top list or as one player's rank.
 */
#include "ServiceFixture.h"

#include <vector>

namespace {

using namespace servicetest;
using nlohmann::json;

const std::string kCatCount = "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c01";
const std::string kNormalBox = "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c03";

// Row values come wrapped by type, text under "S" and numbers as strings under "N", so the name is
// taken from inside its wrapper.
std::vector<std::string> Nicknames(const json& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row["nickname"]["S"]);
    return names;
}

struct RankedPlayers : ::testing::Test {
    void SetUp() override {
        service = OpenService(clock);
        // Twelve players with scores 0..3 in turn: three of each score, joined one after another.
        for (int i = 0; i < 12; ++i) {
            // Without this step players with equal scores would also have equal times, and the
            // expected order within a score would no longer rest on who reached it first.
            clock.now += kSecond;
            players.push_back(SignIn(*service, "token-" + std::to_string(i), "p" + std::to_string(i)));
            rankingRows.push_back(Insert(*service, players.back(), "ranking", {{"CAT_COUNT", i % 4}}));
        }
    }
    json Top(int limit = 0) {
        json request = {{"uuid", kCatCount}};
        // A limit of 0 leaves the field out of the request, so the service's own default applies;
        // the first test sees ten rows from it.
        if (limit) request["limit"] = limit;
        auto reply = Call(*service, players[0], "GetRankingTop", request);
        EXPECT_EQ(reply.status, "200") << reply.message;
        return reply.body["rows"];
    }
    json Mine(int player) {
        auto reply = Call(*service, players[player], "GetMyRank", {{"uuid", kCatCount}});
        EXPECT_EQ(reply.status, "200") << reply.message;
        return reply.body["rows"][0];
    }
    backend::Reply SetCats(int player, int cats) {
        return Call(*service, players[player], "UpdateRankedColumn",
                    {{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", cats}, {"inDate", rankingRows[player]}});
    }

    // Declared before the service, so it is destroyed after it; the service follows this clock as
    // tests move it.
    ManualClock clock;
    std::unique_ptr<backend::Service> service;
    std::vector<Player> players;
    // Runs parallel to players: entry i is the inDate of player i's ranking row, which SetCats
    // needs to name the row.
    std::vector<std::string> rankingRows;
};

TEST_F(RankedPlayers, TiesKeepTheOrderInWhichTheScoreWasReached) {
    json top = Top();
    EXPECT_EQ(Nicknames(top), (std::vector<std::string>{"p3", "p7", "p11", "p2", "p6", "p10", "p1", "p5", "p9", "p0"}));
    EXPECT_EQ(top[0]["rank"], json({{"N", "1"}}));
    EXPECT_EQ(top[0]["score"], json({{"N", "3"}}));
    EXPECT_EQ(top[0]["gamerInDate"], json({{"S", players[3].gamerInDate}}));
    EXPECT_EQ(Nicknames(Top(1)), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(Nicknames(Top(100)).size(), 12u);

    // p8 has 8 % 4 = 0 and came after p0 and p4, so it is last; p6 has 2 and follows the three 3s
    // and p2, which makes it fifth.
    EXPECT_EQ(Mine(8)["rank"], json({{"N", "12"}}));
    EXPECT_EQ(Mine(6)["rank"], json({{"N", "5"}}));
    EXPECT_EQ(Mine(6)["nickname"], json({{"S", "p6"}}));
}

TEST_F(RankedPlayers, AnUpdateThatChangesNothingAnswers428) {
    clock.now += kSecond;
    ASSERT_EQ(SetCats(4, 3).status, "200");
    // p4 reached 3 last, so it follows the three who had 3 before.
    EXPECT_EQ(Mine(4)["rank"], json({{"N", "4"}}));
    EXPECT_EQ(Mine(3)["rank"], json({{"N", "1"}}));
    const json before = Top(100);
    clock.now += kSecond;
    EXPECT_EQ(SetCats(4, 3).status, "428");
    // p9 already holds 9 % 4 = 1.
    EXPECT_EQ(SetCats(9, 1).status, "428");
    EXPECT_EQ(Top(100), before);
    EXPECT_EQ(Dump(*service, players[4])["ranking"]["CAT_COUNT"], 3);

    EXPECT_EQ(Call(*service, players[4], "UpdateRankedColumn",
                   {{"table", "ranking"}, {"column", "NormalBoxOpenCount"}, {"value", 5}, {"inDate", rankingRows[4]}})
                  .status,
              "400");
}

TEST_F(RankedPlayers, PlainWritesOfARankedColumnMoveTheRankingToo) {
    std::string upgrade = Insert(*service, players[1], "upgrade", {{"normalBoxOpenCount", 1}});
    Insert(*service, players[2], "upgrade", {{"normalBoxOpenCount", 4}});
    ASSERT_EQ(Call(*service, players[1], "UpdateRow",
                   {{"table", "upgrade"}, {"inDate", upgrade}, {"values", {{"normalBoxOpenCount", 9}}}})
                  .status,
              "200");
    // The insert left p1 at 1, below p2's 4; only if the plain update to 9 reached the ranking
    // does p1 come first.
    auto top = Call(*service, players[0], "GetRankingTop", {{"uuid", kNormalBox}});
    EXPECT_EQ(Nicknames(top.body["rows"]), (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(RankedPlayers, PlayersWithoutANicknameAreNotRanked) {
    Player anonymous = SignIn(*service, "token-anonymous");
    std::string row = Insert(*service, anonymous, "ranking", {{"CAT_COUNT", 100}});
    EXPECT_EQ(Nicknames(Top(1)), (std::vector<std::string>{"p3"}));
    EXPECT_EQ(Call(*service, anonymous, "GetMyRank", {{"uuid", kCatCount}}).status, "404");
    EXPECT_EQ(Mine(8)["rank"], json({{"N", "12"}}));
    // The score of 100 is not written again: gaining a nickname is enough to enter the ranking, at
    // the top, which pushes p8 from 12 to 13.
    ASSERT_EQ(Call(*service, anonymous, "CreateNickname", {{"nickname", "late"}}).status, "200");
    EXPECT_EQ(Nicknames(Top(1)), (std::vector<std::string>{"late"}));
    EXPECT_EQ(Mine(8)["rank"], json({{"N", "13"}}));
}

TEST(Rankings, ListNamesEveryRankingWithItsId) {
    ManualClock clock;
    auto service = OpenService(clock);
    Player a = SignIn(*service, "token-a");
    auto list = Call(*service, a, "GetRankingList");
    ASSERT_EQ(list.status, "200");
    std::vector<std::string> titles;
    for (const auto& row : list.body["rows"]) titles.push_back(row["title"]["S"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"CatCount", "PremiumBoxOpen", "NormalBoxOpen", "ConnectionTime"}));
    EXPECT_EQ(list.body["rows"][0]["uuid"], json({{"S", kCatCount}}));
}

}  // namespace
