#include "ServiceFixture.h"

#include "backend/Sqlite.h"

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

}  // namespace
