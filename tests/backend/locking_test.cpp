#include "ServiceFixture.h"

#include "backend/Sqlite.h"

#include <unistd.h>

namespace {

using namespace servicetest;
using nlohmann::json;

// Another connection holds the database's write lock the whole time: every call that only
// reads (the chat's per-frame poll among them) must still answer at once, because it never
// asks for that lock.
TEST(Locking, CallsThatOnlyReadNeverWaitForTheWriteLock) {
    const auto path = std::filesystem::temp_directory_path() / ("pawstreet-locking-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    ManualClock clock;
    auto service = OpenService(clock, path.string());
    Player player = SignIn(*service, "token-a", "나비");
    const std::string item = Insert(*service, player, "item", {{"fish", 3}});
    const json channel = Call(*service, player, "GetChatChannels").body["rows"][0];
    ASSERT_TRUE(channel.contains("uuid"));
    const json join = {{"uuid", channel["uuid"]["S"]},
                       {"serverHostName", channel["serverHostName"]["S"]},
                       {"serverPort", std::stoi(channel["serverPort"]["N"].get<std::string>())}};

    backend::SqliteDatabase writer(path.string());
    writer.Execute("BEGIN IMMEDIATE");
    const std::pair<const char*, json> reads[] = {
        {"CheckAccessToken", json::object()},
        {"GetUserInfo", json::object()},
        {"GetMyRow", {{"table", "item"}}},
        {"DumpMyRows", json::object()},
        {"GetChartList", json::object()},
        {"GetServerTime", json::object()},
        {"JoinChatChannel", join},
        {"SendChatMessage", {{"text", "안녕"}}},
        {"PollChat", json::object()},
    };
    for (const auto& [operation, request] : reads) {
        auto reply = Call(*service, player, operation, request);
        EXPECT_EQ(reply.status, "200") << operation << ": " << reply.message;
    }
    writer.Execute("ROLLBACK");

    // Writes still go through once the lock is free, and a read sees them.
    ASSERT_EQ(Call(*service, player, "UpdateRow", {{"table", "item"}, {"inDate", item}, {"values", {{"fish", 4}}}}).status,
              "200");
    EXPECT_EQ(Dump(*service, player)["item"]["fish"], 4);
    service.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
