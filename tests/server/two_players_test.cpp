// Two games on one server: shared rankings, chat both ways, and nothing of one player's own
// rows open to the other.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "platform/backend/NetworkBackendClient.h"
#include "support/ServerProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

using nlohmann::json;
using platform::BackendReply;
using platform::TransactionWrite;

// The same who gives the same signed identity on each call; the clock's microseconds are cut down
// to whole seconds for the token.
std::string DeviceToken(const std::string& who) {
    return backend::SignDeviceToken(backend::DigestHex(who), who, "pawstreet", backend::SystemClockMicros() / 1000000);
}

// The shipped set-up, but a chat member counts as offline after one second without a poll.
std::filesystem::path QuickOfflineConfig() {
    // The name depends on the process id alone, so a second call in one process wipes and rebuilds
    // the same folder. Do not call it again while a server still uses the first result.
    const auto dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-config-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::copy(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend", dir);
    // The reading stream is a temporary that closes with this statement, before the same file is
    // opened for writing below. The writing stream likewise closes at once, so a server started
    // afterwards finds the complete file.
    json chat = json::parse(std::ifstream(dir / "chat.json"));
    chat["offlineAfterSeconds"] = 1;
    std::ofstream(dir / "chat.json") << chat.dump();
    // The folder is left to the caller, who removes it once done.
    return dir;
}

// A signed-in, named game on the server, with the handle others can look it up by and a log of its
// chat events. The handlers capture this, so the object must not be moved.
struct Player {
    // Failures in here are recorded without stopping the test, as fatal assertions are not
    // possible in a constructor.
    Player(const ServerProcess& server, const std::string& who, const std::string& nickname)
        : client(platform::ServerAddress{"127.0.0.1", server.port()}, {platform::DeliveryMode::Deterministic, {}}) {
        auto signedIn = client.FederationSignIn("google", DeviceToken(who), "gpgs");
        EXPECT_TRUE(signedIn.IsSuccess()) << signedIn.ToString();
        // Stays empty when the reply has no such key, instead of throwing.
        handle = signedIn.Body().value("gamerInDate", "");
        EXPECT_TRUE(client.CreateNickname(nickname).IsSuccess());
        client.SetChatHandlers({
            [this](const platform::ChatErrorInfo&, const platform::ChatParticipant& p) {
                // The suffix keeps a player's own join apart from another's, so a wait for "joined
                // 나비" by 고양이 matches nothing but the other player's arrival.
                events.push_back("joined " + p.nickname + (p.isRemote ? "" : " (me)"));
            },
            [this](const platform::ChatParticipant& p, const std::string& text) { events.push_back(p.nickname + ": " + text); },
            [this](const platform::ChatParticipant& p) { events.push_back("offline " + p.nickname); },
            [this](const platform::ChatParticipant& p) { events.push_back("online " + p.nickname); },
        });
    }
    // Makes a callback call look synchronous: the request is started, one Poll delivers the reply,
    // and the captured local is returned. The handler must not run later than that Poll, since the
    // local is gone afterwards.
    BackendReply Await(const std::function<void(platform::ReplyHandler)>& ask) {
        BackendReply reply;
        ask([&](const BackendReply& r) { reply = r; });
        client.Poll();
        return reply;
    }
    // Tries 500 times with 10 ms between, at least five seconds in all, which leaves room for the
    // one-second offline limit of QuickOfflineConfig. Earlier events count too, as the log is
    // searched from its start.
    bool ChatSees(const std::string& event) {
        for (int i = 0; i < 500; ++i) {
            client.PollChat();
            if (std::find(events.begin(), events.end(), event) != events.end()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    platform::NetworkBackendClient client;
    std::string handle;
    std::vector<std::string> events;
};

// Gives the first ten rows as "rank nickname score" strings, so the expected table can be written
// out as a plain list.
std::vector<std::string> TopEntries(Player& player, const std::string& uuid) {
    auto top = player.Await([&](auto done) { player.client.GetRankingTopAsync(uuid, 10, done); });
    EXPECT_TRUE(top.IsSuccess()) << top.ToString();
    std::vector<std::string> entries;
    for (const auto& row : top.Body()["rows"])
        entries.push_back(row["rank"]["N"].get<std::string>() + " " + row["nickname"]["S"].get<std::string>() + " " +
                          row["score"]["N"].get<std::string>());
    return entries;
}

// The server is declared before the players here and in the tests below, so it is destroyed last
// and the clients go away while it still runs.
TEST(TwoPlayers, BothBandsAreRankedInOrderWithTiesToWhoeverReachedTheScoreFirst) {
    ServerProcess server;
    Player a(server, "device-a", "고양이");
    Player b(server, "device-b", "나비");
    auto list = a.Await([&](auto done) { a.client.GetRankingListAsync(done); });
    ASSERT_TRUE(list.IsSuccess());
    std::string catCount;
    for (const auto& row : list.Body()["rows"])
        if (row["title"]["S"] == "CatCount") catCount = row["uuid"]["S"];
    // An empty uuid means that no ranking had the title, and the checks below would then be about
    // nothing.
    ASSERT_FALSE(catCount.empty());

    auto rowA = a.client.Transaction({TransactionWrite::Insert("ranking", {{"CAT_COUNT", 5}})});
    auto rowB = b.client.Transaction({TransactionWrite::Insert("ranking", {{"CAT_COUNT", 7}})});
    ASSERT_TRUE(rowA.IsSuccess() && rowB.IsSuccess()) << rowA.ToString() << rowB.ToString();
    // The higher score comes first, although 고양이's row was written before 나비's.
    EXPECT_EQ(TopEntries(a, catCount), (std::vector<std::string>{"1 나비 7", "2 고양이 5"}));

    // 고양이 draws level later: 나비 reached 7 first and stays ahead, for both players.
    const std::string inDateA = rowA.Body()["inDates"][0];
    // Moves 고양이 from 5 to 7, level with 나비.
    auto moved = a.Await([&](auto done) { a.client.UpdateRankedColumnAsync("ranking", "CAT_COUNT", 7, inDateA, done); });
    ASSERT_TRUE(moved.IsSuccess()) << moved.ToString();
    // Equal scores still get separate ranks, 1 and 2, instead of sharing one. This reads the table
    // as 나비, and the next check asks for 고양이's own rank.
    EXPECT_EQ(TopEntries(b, catCount), (std::vector<std::string>{"1 나비 7", "2 고양이 7"}));
    auto mine = a.Await([&](auto done) { a.client.GetMyRankAsync(catCount, done); });
    EXPECT_EQ(mine.Body()["rows"][0]["rank"]["N"], "2");
}

TEST(TwoPlayers, ChatGoesBothWaysVerbatimAndEachSeesTheOtherComeAndGo) {
    const auto config = QuickOfflineConfig();
    ServerProcess server({}, {"--config", config.string()});
    Player a(server, "device-a", "고양이");
    // Held by pointer so that this player can be ended in the middle of the test.
    auto b = std::make_unique<Player>(server, "device-b", "나비");
    auto channels = a.Await([&](auto done) { a.client.GetChatChannelsAsync(done); });
    ASSERT_TRUE(channels.IsSuccess());
    const json& channel = channels.Body()["rows"][0];
    auto join = [&](Player& p) {
        // The port comes as a decimal string in the channel row and is converted for the call.
        return p.client.JoinChatChannel(channel["serverHostName"]["S"],
                                        static_cast<uint16_t>(std::stoi(channel["serverPort"]["N"].get<std::string>())),
                                        channel["uuid"]["S"]);
    };
    // The order matters: 고양이 has to be in the channel already to be told of 나비's join.
    ASSERT_TRUE(join(a).IsSuccess());
    ASSERT_TRUE(join(*b).IsSuccess());
    EXPECT_TRUE(a.ChatSees("joined 나비"));

    // Markup and a script tag are plain text to the service: they arrive exactly as typed.
    const std::string markup = "<color=red>안녕</color> <script>x</script>";
    // Both messages are sent before either side looks for one, so they cross. Each is compared as
    // a whole string, so escaping or stripping a single character would make the wait below time
    // out.
    ASSERT_TRUE(a.client.SendChatMessage(markup).IsSuccess());
    ASSERT_TRUE(b->client.SendChatMessage("반가워!").IsSuccess());
    EXPECT_TRUE(b->ChatSees("고양이: " + markup));
    EXPECT_TRUE(a.ChatSees("나비: 반가워!"));

    b.reset();  // 나비's game goes away without leaving: its push line closes
    EXPECT_TRUE(a.ChatSees("offline 나비"));
    // Comes after the last chat check, as the server was started on this folder.
    std::filesystem::remove_all(config);
}

// 고양이 makes one row in a private table and one in a public table; 나비 then tries to change and to
// read both. The closing checks look at the stored values, since a refusal code alone would not
// prove that nothing was written.
TEST(TwoPlayers, NoPlayerReadsOrWritesTheOthersOwnRows) {
    ServerProcess server;
    Player a(server, "device-a", "고양이");
    Player b(server, "device-b", "나비");
    auto item = a.client.Transaction({TransactionWrite::Insert("item", {{"fish", 10}}),
                                      TransactionWrite::Insert("information", {{"currentMic", 3}})});
    ASSERT_TRUE(item.IsSuccess()) << item.ToString();
    // The ids come back in the order of the writes: index 0 is the item row, index 1 the
    // information row.
    const std::string itemOfA = item.Body()["inDates"][0];
    const std::string informationOfA = item.Body()["inDates"][1];

    // Writes to the other's rows, by every road, are answered like a missing row.
    EXPECT_EQ(b.client.UpdateRow("item", itemOfA, {{"fish", 99}}).StatusCode(), "404");
    // Being readable by others does not make this table writable by them.
    EXPECT_EQ(b.client.UpdateRow("information", informationOfA, {{"currentMic", 0}}).StatusCode(), "404");
    // The same forbidden write wrapped in a transaction, which must not become a way round the
    // ownership check.
    EXPECT_EQ(b.client.Transaction({TransactionWrite::Update("item", itemOfA, {{"fish", 99}})}).StatusCode(), "404");
    // Reads: the public table by handle, never a private one.
    auto privateRow = b.Await([&](auto done) { b.client.GetPublicRowAsync("item", a.handle, done); });
    // Reading a private table by handle is refused with 403, unlike the writes above, which are
    // answered with 404.
    EXPECT_EQ(privateRow.StatusCode(), "403");
    auto publicRow = b.Await([&](auto done) { b.client.GetPublicRowAsync("information", a.handle, done); });
    ASSERT_TRUE(publicRow.IsSuccess()) << publicRow.ToString();
    // Still 3, so the refused attempt to set it to 0 left no trace.
    EXPECT_EQ(publicRow.Body()["rows"][0]["currentMic"]["N"], "3");
    auto own = b.client.GetMyRow("item");
    // 나비 never inserted an item, so her own read must come back empty and not show 고양이's row.
    EXPECT_TRUE(own.Body()["rows"].empty());
    // Still 10, not 99, after both the single update and the transaction.
    EXPECT_EQ(a.client.DumpMyRows()["item"]["fish"], 10);
}

}  // namespace
