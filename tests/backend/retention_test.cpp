// What keeps the store from growing for ever: the game log is trimmed by age at each start (and
// by a server's own thread between restarts), expired tokens are deleted. On both stores.
#include "ServiceFixture.h"

#include "backend/Credentials.h"
#include "backend/OpenStore.h"

#include <sqlite3.h>

#include <thread>

namespace {

using namespace servicetest;
using nlohmann::json;

constexpr int64_t kDay = 24 * 3600 * kSecond;

int64_t CountRows(const std::string& location, const std::string& table) {
    if (testsupport::OnPostgres()) {
        pqxx::connection db(location);
        pqxx::nontransaction work(db);
        return work.exec("SELECT count(*) FROM " + table)[0][0].as<int64_t>();  // our own table name
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &query, nullptr);
    const int64_t count = query && sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : -1;
    sqlite3_finalize(query);
    sqlite3_close(db);
    return count;
}

// Entries written straight into the store at `at`, many in one unit.
void AddLogs(const std::string& location, const Player& player, int count, int64_t at) {
    auto store = backend::OpenStore(location);
    backend::StoreTransaction transaction(*store);
    const int64_t account = store->FindAccountByHandle(player.gamerInDate)->id;
    for (int i = 0; i < count; ++i) store->InsertLog(account, "Old", "{}", at);
    transaction.Commit();
}

backend::ServiceConfig KeepingLogsFor(int days) {
    auto config = TestConfig();
    config.settings.gameLogDays = days;
    return config;
}

TEST(GameLogRetention, EntriesOlderThanTheSettingGoAtTheNextStartInBatchesAndTheRestStay) {
    SharedStore store("log-retention");
    ManualClock clock;
    auto node = store.Node(clock, KeepingLogsFor(30));
    const Player player = SignIn(*node, "token-a");
    // More old entries than one batch deletes, so that the trim runs batch after batch.
    AddLogs(store.location(), player, 2500, clock.now);
    clock.now += 20 * kDay;
    const Player again = SignIn(*node, "token-a");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Call(*node, again, "InsertLog", {{"type", "Recent"}, {"fields", {{"i", i}}}}).status, "200");
    }
    EXPECT_EQ(CountRows(store.location(), "game_logs"), 2502);

    clock.now += 15 * kDay;  // the first entries are 35 days old now, the last ones 15
    node.reset();
    node = store.Node(clock, KeepingLogsFor(30));
    EXPECT_EQ(CountRows(store.location(), "game_logs"), 2);

    // 0 keeps every entry, however old.
    clock.now += 100 * kDay;
    node.reset();
    node = store.Node(clock, KeepingLogsFor(0));
    EXPECT_EQ(CountRows(store.location(), "game_logs"), 2);
}

TEST(GameLogRetention, AServerTrimsBetweenRestartsOnItsOwnThread) {
    SharedStore store("log-retention-server");
    ManualClock clock;
    std::string error;
    backend::ServiceSetup setup{KeepingLogsFor(30), store.location(), clock.AsClock()};
    setup.housekeepingPeriod = std::chrono::milliseconds(10);
    auto node = backend::Service::Open(std::move(setup), error);
    ASSERT_TRUE(node) << error;
    const Player player = SignIn(*node, "token-a");
    AddLogs(store.location(), player, 10, clock.now - 31 * kDay);
    AddLogs(store.location(), player, 3, clock.now - 29 * kDay);
    for (int waited = 0; waited < 500 && CountRows(store.location(), "game_logs") != 3; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(CountRows(store.location(), "game_logs"), 3) << "the entries past 30 days are gone, the others stay";
}

// An expired token is refused whether its row is there or not; the rows still go, or every
// sign-in would leave two rows behind for good.
TEST(TokenRetention, ExpiredTokensAreDeletedFromTheStoreAtALaterSignIn) {
    SharedStore store("token-retention");
    ManualClock clock;
    auto config = TestConfig();
    config.settings.accessTokenSeconds = 60;
    config.settings.refreshTokenSeconds = 120;
    auto node = store.Node(clock, config);
    const Player old = SignIn(*node, "token-a");
    clock.now += 121 * kSecond;
    const Player fresh = SignIn(*node, "token-b");

    auto reader = backend::OpenStore(store.location());
    backend::StoreTransaction reading(*reader, backend::StoreTransaction::Access::ReadOnly);
    EXPECT_FALSE(reader->FindToken(backend::DigestHex(old.access)));
    EXPECT_FALSE(reader->FindToken(backend::DigestHex(old.refresh)));
    EXPECT_TRUE(reader->FindToken(backend::DigestHex(fresh.access)));
    EXPECT_TRUE(reader->FindToken(backend::DigestHex(fresh.refresh)));
    EXPECT_EQ(CountRows(store.location(), "tokens"), 2);
}

}  // namespace
