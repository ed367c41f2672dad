#include "ServiceFixture.h"

#include "backend/Sqlite.h"
#include "backend/SqliteStore.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace servicetest;

// A child process streams updates of one row and reports each acknowledged value through a
// pipe; it is killed at an arbitrary moment. The database must open, be intact, and hold at
// least the last value the child reported.
TEST(Durability, AnAcknowledgedUpdateSurvivesAKilledProcess) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "kills a process writing a SQLite file";
    const auto path = std::filesystem::temp_directory_path() / ("pawstreet-durable-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    ManualClock clock;
    Player player;
    std::string inDate;
    {
        auto service = OpenService(clock, path.string());
        player = SignIn(*service, "token-a");
        inDate = Insert(*service, player, "item", {{"fish", 0}, {"goldStorageArray", {300, 12, 7}}});
    }

    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(acks[0]);
        std::string error;
        auto service = backend::Service::Open({TestConfig(), path.string(), clock.AsClock()}, error);
        for (int64_t fish = 1; service; ++fish) {
            auto reply = service->Call("UpdateRow",
                                       {{"table", "item"}, {"inDate", inDate}, {"values", {{"fish", fish}}}}, player.access);
            if (!reply.IsSuccess()) break;
            if (::write(acks[1], &fish, sizeof fish) != sizeof fish) break;
        }
        ::_exit(1);
    }
    ::close(acks[1]);
    int64_t acknowledged = 0;
    int64_t value = 0;
    for (int received = 0; received < 300 && ::read(acks[0], &value, sizeof value) == sizeof value; ++received) {
        acknowledged = value;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    while (::read(acks[0], &value, sizeof value) == sizeof value) acknowledged = value;  // sent before the kill
    ::close(acks[0]);
    ASSERT_GE(acknowledged, 300);

    {
        backend::SqliteDatabase db(path.string());
        EXPECT_EQ(db.QueryText("PRAGMA integrity_check"), "ok");
    }
    auto service = OpenService(clock, path.string());
    ASSERT_TRUE(service);
    auto rows = Dump(*service, player);
    EXPECT_GE(rows["item"]["fish"].get<int64_t>(), acknowledged);
    EXPECT_LE(rows["item"]["fish"].get<int64_t>(), acknowledged + 1);  // at most the one in flight
    EXPECT_EQ(rows["item"]["goldStorageArray"], nlohmann::json({300, 12, 7}));
    service.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

// The server opens its store twice (the service's connection and the console's). Another process
// that opens and closes the database meanwhile (an operator command) must still see the first
// connection: if it took itself for the last one it would remove the write-ahead log that the
// server goes on writing to, and every later write would be lost with the process.
TEST(Durability, ASecondConnectionInTheProcessLeavesTheFirstOneVisibleToOthers) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "about SQLite files";
    const auto path = std::filesystem::temp_directory_path() / ("pawstreet-two-connections-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    ManualClock clock;
    auto service = OpenService(clock, path.string());
    Player player = SignIn(*service, "token-two", "둘");
    backend::SqliteDatabase second(path.string());
    second.QueryText("SELECT COUNT(*) FROM accounts");

    // Another program entirely (sqlite3, which scripts/install-deps.sh installs): a forked copy of
    // this one would share SQLite's own notes of what this process has open.
    const pid_t child = ::fork();
    if (child == 0) {
        ::freopen("/dev/null", "w", stdout);
        ::execlp("sqlite3", "sqlite3", path.c_str(), "SELECT COUNT(*) FROM accounts", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "sqlite3 did not run";
    EXPECT_TRUE(std::filesystem::exists(path.string() + "-wal")) << "another process took the log away";
    Insert(*service, player, "item", {{"fish", 9}});
    service.reset();
    EXPECT_EQ(Dump(*OpenService(clock, path.string()), player)["item"]["fish"], 9);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

// The write-ahead log is kept when the last connection closes, so that the next start need not
// make it again; it must be kept empty, or a database file put in its place by hand (a copy
// brought back) would have the old database's pages replayed onto it.
TEST(Durability, TheKeptLogIsEmptySoAFilePutInTheDatabasesPlaceReadsAsItself) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "about SQLite files";
    const auto dir = std::filesystem::temp_directory_path() / ("pawstreet-kept-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto played = dir / "played.db", other = dir / "other.db";
    for (const auto& [path, value] : {std::pair{other, "other"}, std::pair{played, "played"}}) {
        backend::SqliteDatabase db(path.string());
        db.Execute("PRAGMA journal_mode = WAL");
        db.Execute("CREATE TABLE t(v TEXT)");
        for (int i = 0; i < 20; ++i) db.Execute(std::string("INSERT INTO t VALUES('") + value + "')");
    }
    ASSERT_TRUE(std::filesystem::exists(played.string() + "-wal")) << "the log was not kept";
    EXPECT_EQ(std::filesystem::file_size(played.string() + "-wal"), 0u);

    std::filesystem::copy_file(other, played, std::filesystem::copy_options::overwrite_existing);
    backend::SqliteDatabase db(played.string());
    EXPECT_EQ(db.QueryText("SELECT group_concat(DISTINCT v) FROM t"), "other");
    EXPECT_EQ(db.QueryText("PRAGMA integrity_check"), "ok");
    std::filesystem::remove_all(dir);
}

// A commit that grows the log costs more than one that writes over space it has: the log must
// stay at its working size, reused after each checkpoint, however long a session writes.
TEST(Durability, TheStoresLogIsReusedAfterEachCheckpointInsteadOfGrowing) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "about SQLite files";
    const std::filesystem::path folder = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    const auto path = folder / ("pawstreet-log-size-" + std::to_string(::getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    {
        backend::SqliteStore store(path.string());
        for (int i = 0; i < 600; ++i) {  // some thousand pages: several checkpoints' worth
            store.Begin();
            store.CreateAccount("gamer-" + std::to_string(i), i);
            store.Commit();
        }
        backend::SqliteDatabase db(path.string());
        const auto pageBytes = std::stoll(db.QueryText("PRAGMA page_size"));
        const auto workingBytes = 32 + (backend::SqliteStore::kLogPagesPerCheckpoint + 8) * (pageBytes + 24);
        EXPECT_LE(static_cast<long long>(std::filesystem::file_size(path.string() + "-wal")), workingBytes);
        EXPECT_EQ(db.QueryText("SELECT count(*) FROM accounts"), "600");
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
