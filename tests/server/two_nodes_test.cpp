// Two server nodes of one game, sharing PostgreSQL and Redis: a player on each node, shared
// rankings, chat both ways and offline notices, and a node killed outright whose player goes on
// at the other node with every acknowledged write.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "platform/backend/NetworkBackendClient.h"
#include "support/ServerProcess.h"
#include "support/TestPostgres.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using nlohmann::json;
using platform::BackendReply;
using platform::TransactionWrite;

// A signed-in game at one node together with a log of what its chat reported. The chat handlers
// capture this, so a Player must stay where it was built: a test that has to end one early holds
// it in a unique_ptr instead of moving it.
struct Player {
    // Signs in during construction. Fatal assertions cannot be used in a constructor, so a failed
    // sign-in is recorded here and the test body still goes on.
    Player(const ServerProcess& node, const std::string& who)
        : client(platform::ServerAddress{"127.0.0.1", node.port()}, {platform::DeliveryMode::Deterministic, {}}) {
        // The signed identity is derived from who, so building a Player with the same who at the
        // other node signs in as the same player. The clock gives microseconds and the token takes
        // seconds, hence the division.
        auto signedIn = client.FederationSignIn(
            "google", backend::SignDeviceToken(backend::DigestHex(who), who, "pawstreet", backend::SystemClockMicros() / 1000000),
            "gpgs");
        EXPECT_TRUE(signedIn.IsSuccess()) << signedIn.ToString();
        client.SetChatHandlers({
            [this](const platform::ChatErrorInfo&, const platform::ChatParticipant& p) {
                // A player's own join gets a suffix: 고양이 logs her own as "joined 고양이 (me)" and the
                // other's as "joined 나비". Waiting for "joined 나비" therefore cannot be satisfied by
                // the waiting player's own join.
                events.push_back("joined " + p.nickname + (p.isRemote ? "" : " (me)"));
            },
            [this](const platform::ChatParticipant& p, const std::string& text) { events.push_back(p.nickname + ": " + text); },
            [this](const platform::ChatParticipant& p) { events.push_back("offline " + p.nickname); },
            [this](const platform::ChatParticipant& p) { events.push_back("online " + p.nickname); },
        });
    }
    // Turns a callback call into a plain return value. The handler writes into a local by
    // reference, so it has to run no later than the one Poll here; a reply not delivered by then
    // would leave the caller with a default-built one.
    BackendReply Await(const std::function<void(platform::ReplyHandler)>& ask) {
        BackendReply reply;
        ask([&](const BackendReply& r) { reply = r; });
        client.Poll();
        return reply;
    }
    // Polls this player's chat up to 1000 times with 10 ms between, so it gives up after ten
    // seconds at the earliest. It searches the whole log, so an event that came in during an
    // earlier wait still counts, and neither order nor repeats are checked.
    bool ChatSees(const std::string& event) {
        for (int i = 0; i < 1000; ++i) {
            client.PollChat();
            if (std::find(events.begin(), events.end(), event) != events.end()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Flattens the first ten ranking rows into "rank nickname score" strings, such as "1 나비 7", so
    // that one comparison checks order, names and scores. Numbers arrive as strings under "N" and
    // text under "S".
    std::vector<std::string> Top(const std::string& uuid) {
        auto top = Await([&](auto done) { client.GetRankingTopAsync(uuid, 10, done); });
        EXPECT_TRUE(top.IsSuccess()) << top.ToString();
        std::vector<std::string> entries;
        for (const auto& row : top.Body()["rows"]) {
            entries.push_back(row["rank"]["N"].get<std::string>() + " " + row["nickname"]["S"].get<std::string>() + " " +
                              row["score"]["N"].get<std::string>());
        }
        return entries;
    }

    platform::NetworkBackendClient client;
    // In order of arrival and never cleared; ChatSees relies on old entries staying.
    std::vector<std::string> events;
};

// Starts two server processes from one argument list, so both work on the same database schema,
// Redis address and configuration folder.
class TwoNodes : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs; config is empty at that
        // point, so it removes nothing.
        if (testsupport::PostgresUrl().empty() || testsupport::RedisUrl().empty()) {
            GTEST_SKIP() << "no PostgreSQL and Redis to run on: eval \"$(scripts/services.sh start)\"";
        }
        // The process id keeps parallel test programs apart and the counter keeps the tests of one
        // program apart: process 4242 uses "nodes4242_0", then "nodes4242_1".
        const std::string tag = "nodes" + std::to_string(::getpid()) + "_" + std::to_string(runs++);
        config = std::filesystem::path(testing::TempDir()) / ("pawstreet-config-" + tag);
        // A folder left by an earlier process with the same id has to go first, because the copy
        // fails on files that already exist.
        std::filesystem::remove_all(config);
        std::filesystem::copy(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend", config);
        json chat = json::parse(std::ifstream(config / "chat.json"));
        chat["offlineAfterSeconds"] = 1;  // so that a silent player goes offline within the test
        // The temporary stream closes at the end of the statement, so the changed file is fully
        // written before a node starts and reads it.
        std::ofstream(config / "chat.json") << chat.dump();
        const std::string redis = testsupport::RedisUrl() + "/" + tag;
        // The schema is made once, outside the loop below. Asking for it per node would break the
        // sharing that these tests are about.
        args = {"--store", testsupport::FreshPostgresSchema(tag), "--rankings", redis, "--chat-bus", redis,
                "--config", config.string()};
        for (auto* node : {&nodeA, &nodeB}) {
            *node = std::make_unique<ServerProcess>(std::filesystem::path{}, args);
            ASSERT_TRUE((*node)->started()) << (*node)->Log();
        }
    }
    void TearDown() override { std::filesystem::remove_all(config); }
    // Finds a ranking's uuid by its title, or returns an empty string when no row has that title.
    std::string RankingUuid(Player& player, const std::string& title) {
        auto list = player.Await([&](auto done) { player.client.GetRankingListAsync(done); });
        for (const auto& row : list.Body()["rows"]) {
            if (row["title"]["S"] == title) return row["uuid"]["S"];
        }
        return "";
    }

    // Static because GoogleTest builds a new fixture object for each test; a plain member would
    // give both tests the same tag.
    static inline int runs = 0;
    std::filesystem::path config;
    std::vector<std::string> args;
    std::unique_ptr<ServerProcess> nodeA, nodeB;
};

TEST_F(TwoNodes, PlayersOnEachNodeShareRankingsAndTalkBothWays) {
    Player a(*nodeA, "device-a");
    auto b = std::make_unique<Player>(*nodeB, "device-b");
    // Fatal on failure, since the rankings and chat events below are recognised by these
    // nicknames.
    ASSERT_TRUE(a.client.CreateNickname("고양이").IsSuccess());
    ASSERT_TRUE(b->client.CreateNickname("나비").IsSuccess());
    EXPECT_EQ(b->client.CreateNickname("고양이").StatusCode(), "409");  // taken on the other node

    const std::string catCount = RankingUuid(a, "CatCount");
    auto rowA = a.client.Transaction({TransactionWrite::Insert("ranking", {{"CAT_COUNT", 5}})});
    auto rowB = b->client.Transaction({TransactionWrite::Insert("ranking", {{"CAT_COUNT", 7}})});
    ASSERT_TRUE(rowA.IsSuccess() && rowB.IsSuccess()) << rowA.ToString() << rowB.ToString();
    // Read through node A although 나비's 7 was written through node B.
    EXPECT_EQ(a.Top(catCount), (std::vector<std::string>{"1 나비 7", "2 고양이 5"}));
    // The reply lists the ids of the inserted rows; this transaction had one write, so its row is
    // at index 0.
    const std::string inDateA = rowA.Body()["inDates"][0];
    // Going from 5 to 8 passes 나비's 7, so the order must turn over, this time as read through node
    // B.
    auto moved = a.Await([&](auto done) { a.client.UpdateRankedColumnAsync("ranking", "CAT_COUNT", 8, inDateA, done); });
    ASSERT_TRUE(moved.IsSuccess()) << moved.ToString();
    EXPECT_EQ(b->Top(catCount), (std::vector<std::string>{"1 고양이 8", "2 나비 7"}));
    auto mine = b->Await([&](auto done) { b->client.GetMyRankAsync(catCount, done); });
    EXPECT_EQ(mine.Body()["rows"][0]["rank"]["N"], "2");

    auto channels = a.Await([&](auto done) { a.client.GetChatChannelsAsync(done); });
    ASSERT_TRUE(channels.IsSuccess());
    const json channel = channels.Body()["rows"][0];
    auto join = [&](Player& p) {
        // The channel list gives the port as a decimal string, so it is parsed and narrowed before
        // joining.
        return p.client.JoinChatChannel(channel["serverHostName"]["S"],
                                        static_cast<uint16_t>(std::stoi(channel["serverPort"]["N"].get<std::string>())),
                                        channel["uuid"]["S"]);
    };
    // 고양이 joins first so that she is already in the channel when 나비's join is announced.
    ASSERT_TRUE(join(a).IsSuccess());
    ASSERT_TRUE(join(*b).IsSuccess());
    EXPECT_TRUE(a.ChatSees("joined 나비"));
    ASSERT_TRUE(a.client.SendChatMessage("안녕, 옆 서버!").IsSuccess());
    EXPECT_TRUE(b->ChatSees("고양이: 안녕, 옆 서버!"));
    ASSERT_TRUE(b->client.SendChatMessage("반가워!").IsSuccess());
    EXPECT_TRUE(a.ChatSees("나비: 반가워!"));

    b.reset();  // 나비's game goes away without leaving: its node stops hearing from it
    EXPECT_TRUE(a.ChatSees("offline 나비"));
}

// A node is killed outright while its player saves; the player signs in again at the other node
// and finds every save the first node acknowledged.
TEST_F(TwoNodes, APlayerOfAKilledNodeGoesOnAtTheOtherWithEveryAcknowledgedWrite) {
    // The player signs in at the node that will be killed; the row inserted below starts at fish 0
    // and is the one saved over and over.
    auto a = std::make_unique<Player>(*nodeA, "device-a");
    ASSERT_TRUE(a->client.CreateNickname("고양이").IsSuccess());
    auto inserted = a->client.Transaction({TransactionWrite::Insert("item", {{"fish", 0}})});
    ASSERT_TRUE(inserted.IsSuccess()) << inserted.ToString();
    const std::string item = inserted.Body()["inDates"][0];

    // Written by the saver thread and read by the test thread while both run, hence atomic.
    std::atomic<int> acknowledged{0};
    // From here until the join, a's client is used by this thread alone. The loop ends at the
    // first save that does not succeed, which is how the kill stops it.
    std::thread saver([&] {
        for (int fish = 1; fish <= 100000; ++fish) {
            if (!a->client.UpdateRow("item", item, {{"fish", fish}}).IsSuccess()) break;
            // Set after the successful reply, so the number never runs ahead of what the server
            // confirmed.
            acknowledged = fish;
        }
    });
    // Waits for 30 confirmed saves, about five seconds at the least before giving up, so that the
    // kill lands in the middle of a busy run.
    for (int i = 0; i < 1000 && acknowledged < 30; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    nodeA->Kill();
    // Must come after the kill: with the node alive, the join would wait for up to 100000 saves.
    saver.join();
    ASSERT_GE(acknowledged.load(), 30);

    Player again(*nodeB, "device-a");
    const int stored = again.client.DumpMyRows()["item"]["fish"];
    // Saves go out one at a time with rising numbers. With 42 acknowledged, the row may hold 42,
    // or 43 if the last save was stored but its reply was lost; 41 would mean a confirmed write
    // had vanished.
    EXPECT_GE(stored, acknowledged.load());
    EXPECT_LE(stored, acknowledged.load() + 1);  // at most the one in flight when the node died
    // The row must also be writable through the second node, not just readable.
    ASSERT_TRUE(again.client.UpdateRow("item", item, {{"fish", stored + 1}}).IsSuccess());
    EXPECT_EQ(again.client.DumpMyRows()["item"]["fish"], stored + 1);
}

}  // namespace
