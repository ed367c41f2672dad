#pragma once
// Runs store-backed tests on PostgreSQL instead of SQLite when PAWSTREET_TEST_STORE=postgres:
// each database a test names becomes a fresh schema of the server PAWSTREET_TEST_POSTGRES
// points at (scripts/services.sh prints both). Without that server those runs are skipped,
// saying why, so a machine without PostgreSQL still runs everything else.
#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace testsupport {

inline bool OnPostgres() {
    const char* store = std::getenv("PAWSTREET_TEST_STORE");
    return store && std::string(store) == "postgres";
}

inline std::string PostgresUrl() {
    const char* url = std::getenv("PAWSTREET_TEST_POSTGRES");
    return url ? url : "";
}

inline std::string RedisUrl() {
    const char* url = std::getenv("PAWSTREET_TEST_REDIS");
    return url ? url : "";
}

// The connection URI of `schema` (made afresh, empty) on the test server.
inline std::string FreshPostgresSchema(const std::string& schema) {
    const std::string url = PostgresUrl();
    pqxx::connection admin(url);
    pqxx::nontransaction work(admin);
    // The name is ours (letters, digits and underscores), never outside input.
    work.exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    work.exec("CREATE SCHEMA " + schema);
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-c%20search_path%3D" + schema;
}

// Where a test's database lives: `path` itself on SQLite; on PostgreSQL a schema of its own per
// path (the same path again names the same database, as a file would), and a new one for every
// ":memory:".
inline std::string StoreLocation(const std::string& path) {
    if (!OnPostgres()) return path;
    static std::map<std::string, std::string> locations;
    static int memories = 0;
    const std::string key = path == ":memory:" ? path + std::to_string(memories++) : path;
    auto& location = locations[key];
    if (location.empty()) {
        location = FreshPostgresSchema("t" + std::to_string(::getpid()) + "_" + std::to_string(locations.size()));
    }
    return location;
}

class SkipWithoutPostgres : public ::testing::Environment {
public:
    void SetUp() override {
        if (OnPostgres() && PostgresUrl().empty()) {
            GTEST_SKIP() << "no PostgreSQL to run on: set PAWSTREET_TEST_POSTGRES (eval \"$(scripts/services.sh start)\")";
        }
    }
};

inline ::testing::Environment* const kSkipWithoutPostgres =
    ::testing::AddGlobalTestEnvironment(new SkipWithoutPostgres);

}  // namespace testsupport
