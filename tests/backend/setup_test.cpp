/*
 * Checks how a service comes to life: what it loads, what the shipped configuration holds, how
 * faults in the configuration are reported and how an existing database is opened again. Tests
 * that need files put them under the temporary directory and delete them at the end, including the
 * -wal and -shm files that SQLite keeps beside a database. Two tests hold only for SQLite and skip
 * themselves when the store is PostgreSQL.
 */
#include "ServiceFixture.h"

#include "backend/RemoteStores.h"
#include "backend/Sqlite.h"
#include "backend/SqliteStore.h"

#include <unistd.h>

#include <fstream>

namespace {

using namespace servicetest;
namespace fs = std::filesystem;

// The process id keeps test processes that run side by side apart. Within one process the same
// name gives the same path, so each test needs a name of its own.
fs::path TempPath(const std::string& name) {
    return fs::temp_directory_path() / ("pawstreet-" + name + "-" + std::to_string(::getpid()));
}

// PostgreSQL and Redis live in a module of their own: a service on SQLite with its ranks and chat
// in process, as every one-player game is, never loads it.
TEST(SetUp, AServiceOnSqliteLoadsNoModuleOfTheSharedStores) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "the store is PostgreSQL's";
    // The module may already be in the process because of an earlier test, and then this test
    // could not tell who loaded it, so it skips instead of failing.
    if (backend::RemoteLoaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
    ManualClock clock;
    auto service = OpenService(clock, TempPath("no-module.db").string());
    ASSERT_TRUE(service);
    SignIn(*service, "token-a", "밴드");
    EXPECT_FALSE(backend::RemoteLoaded());
    // Lets go of the service before the files under it are deleted.
    service.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(TempPath("no-module.db").string() + suffix);
}

TEST(SetUp, TheShippedConfigurationDescribesTheGame) {
    auto load = backend::LoadServiceConfig(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
    ASSERT_EQ(load.errors, std::vector<std::string>{});
    const auto& config = load.config;
    // Eight is the seven private tables listed below plus information, the one public table.
    EXPECT_EQ(config.tables.size(), 8u);
    for (const auto* name : {"time", "item", "upgrade", "ranking", "mission", "equipment", "statistics"}) {
        ASSERT_TRUE(config.FindTable(name)) << name;
        EXPECT_FALSE(config.FindTable(name)->isPublic) << name;
    }
    EXPECT_TRUE(config.FindTable("information")->isPublic);
    EXPECT_EQ(config.rankings.size(), 4u);
    EXPECT_EQ(config.coupons.size(), 3u);
    // 19 << 20 bytes is 19 MiB. This is a lower bound: the configured memory cost may go up
    // without touching the test, but not below it.
    EXPECT_GE(config.settings.passwordCost.memLimitBytes, size_t{19} << 20);
}

// Each case replaces one file in a copy of the shipped folder, so the other files stay valid and
// the first error has to come from the replaced one.
TEST(SetUp, FaultyFilesAreNamedInTheErrors) {
    const fs::path shipped = fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend";
    struct Case {
        const char* file;
        const char* text;
        const char* error;  // the start of the expected error
    } cases[] = {
        {"tables.json", "{\"tables\":[{\"name\":\"item\",\"visibility\":\"private\",\"columns\":{\"fish\":\"integer\"}}]}",
         "tables.json table 1: column \"fish\" has an unknown type"},
        {"tables.json", "{\"tables\":[{\"name\":\"item\",\"visibility\":\"secret\",\"columns\":{\"fish\":\"int\"}}]}",
         "tables.json table 1: visibility"},
        {"rankings.json", "{\"rankings\":[{\"title\":\"CatCount\",\"uuid\":\"u\",\"table\":\"item\",\"column\":\"catMap\"}]}",
         "rankings.json ranking 1: \"catMap\" is not an int column"},
        {"coupons.json", "{\"coupons\":[{\"code\":\"A\",\"uuid\":\"7x\"}],\"messages\":{\"unknownCode\":\"a\",\"alreadyUsed\":\"b\"}}",
         "coupons.json coupon 1: uuid must be a whole number"},
        {"version.json", "{\"version\":\"1.0\",\"type\":\"3\"}", "version.json: \"type\""},
        {"chat.json", "{\"channels\":[],\"filteredWords\":[]}", "chat.json: needs at least one channel"},
        {"service.json", "{\"passwordHash\":{\"opsLimit\":1,\"memLimitKiB\":8}}", "service.json passwordHash: \"opsLimit\""},
        {"service.json", "not json", "service.json: is not a JSON object"},
    };
    for (const auto& c : cases) {
        const fs::path folder = TempPath("config");
        // The copy below does not overwrite and would throw on files left by a run that was cut
        // short.
        fs::remove_all(folder);
        fs::copy(shipped, folder);
        // The stream is a temporary, so it is closed, and the text written out, before the folder
        // is loaded.
        std::ofstream(folder / c.file, std::ios::trunc) << c.text;
        auto load = backend::LoadServiceConfig(folder);
        fs::remove_all(folder);
        ASSERT_FALSE(load.errors.empty()) << c.text;
        // rfind at position 0 can match only at the very start, which makes this a prefix test: an
        // error may go on after the expected words.
        EXPECT_EQ(load.errors[0].rfind(c.error, 0), 0u) << load.errors[0];
    }
}

TEST(SetUp, TheDatabaseKeepsItsRowsAcrossRunsAndRefusesANewerSchema) {
    if (testsupport::OnPostgres()) GTEST_SKIP() << "reads the SQLite file's pragmas";
    const fs::path path = TempPath("schema.db");
    ManualClock clock;
    // Declared outside the blocks because the second run reads the rows of the account that the
    // first run created.
    Player player;
    {
        auto service = OpenService(clock, path.string());
        player = SignIn(*service, "token-a");
        Insert(*service, player, "item", {{"fish", 7}});
    }
    {
        auto service = OpenService(clock, path.string());
        EXPECT_EQ(Dump(*service, player)["item"]["fish"], 7);
        backend::SqliteDatabase db(path.string());
        EXPECT_EQ(db.QueryText("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(db.QueryText("PRAGMA user_version"), std::to_string(backend::SqliteStore::LatestSchemaVersion()));
        // Marks the file as written by a newer schema. The test holds as long as 99 is above
        // LatestSchemaVersion().
        db.Execute("PRAGMA user_version = 99");
    }
    std::string error;
    auto refused = backend::Service::Open({TestConfig(), path.string(), clock.AsClock()}, error);
    EXPECT_FALSE(refused);
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path.string() + suffix);
}

}  // namespace
