#include "ServiceFixture.h"

#include "remote/PostgresStore.h"

#include <atomic>
#include <thread>
#include <unistd.h>

// What only the PostgreSQL store has to show: nodes writing at once, migrations shared by nodes,
// and connections that break. These run in the "postgres:" copies of the backend tests.

// libpqxx 6.4 (Debian 12) keeps the libpq result of a BEGIN that fails on a connection the
// server has dropped; the store discards that connection, the library's few bytes stay. (libpq
// is built without frame pointers, so its own frames are all there is to match.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libpq.so\n"; }

namespace {

using namespace servicetest;

class PostgresOnly : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::OnPostgres()) GTEST_SKIP() << "PostgreSQL only";
        location = testsupport::FreshPostgresSchema("pg" + std::to_string(::getpid())) + "&application_name=" + name;
    }
    std::unique_ptr<backend::Service> Open() {
        std::string error;
        auto service = backend::Service::Open({TestConfig(), location, clock.AsClock()}, error);
        EXPECT_TRUE(service) << error;
        return service;
    }
    ManualClock clock;
    std::string name = "pawstreet_test_" + std::to_string(::getpid());
    std::string location;
};

// Two nodes, two writers each, every writer updating its own column of the same row. An update
// rewrites the row's columns as a whole, so without serializable units (and their retries) a
// writer would overwrite what another had just acknowledged.
TEST_F(PostgresOnly, WritersOnTwoNodesLoseNoAcknowledgedUpdate) {
    auto nodeA = Open();
    auto nodeB = Open();
    Player player = SignIn(*nodeA, "token-a");
    std::string row = Insert(*nodeA, player, "item", {{"fish", 0}, {"jelly", 0}, {"silk", 0}, {"premiuBoxTicketCount", 0}});
    const std::vector<std::string> columns = {"fish", "jelly", "silk", "premiuBoxTicketCount"};
    std::vector<int> acknowledged(columns.size(), 0);
    std::atomic<int> refused{0};
    std::vector<std::thread> writers;
    for (size_t w = 0; w < columns.size(); ++w) {
        writers.emplace_back([&, w] {
            backend::Service& node = w % 2 ? *nodeB : *nodeA;
            for (int value = 1; value <= 25; ++value) {
                auto reply = Call(node, player, "UpdateRow",
                                  {{"table", "item"}, {"inDate", row}, {"values", {{columns[w], value}}}});
                if (reply.status == "200") {
                    acknowledged[w] = value;
                } else {
                    EXPECT_EQ(reply.status, "503") << reply.message;  // lost every retry: changed nothing
                    ++refused;
                }
            }
        });
    }
    for (auto& writer : writers) writer.join();
    auto rows = Dump(*nodeB, player);
    for (size_t w = 0; w < columns.size(); ++w) EXPECT_EQ(rows["item"][columns[w]], acknowledged[w]) << columns[w];
    EXPECT_LT(refused.load(), 10);
}

// Nodes that start together migrate once and import the same charts at once; a database
// migrated by a newer program is refused.
TEST_F(PostgresOnly, NodesStartingTogetherMigrateOnceAndANewerSchemaIsRefused) {
    std::vector<std::unique_ptr<backend::Service>> nodes(3);
    std::vector<std::vector<std::string>> chartFaults(nodes.size());
    std::vector<std::thread> starts;
    for (size_t i = 0; i < nodes.size(); ++i) {
        starts.emplace_back([&, i] {
            nodes[i] = Open();
            if (nodes[i]) chartFaults[i] = nodes[i]->ImportCharts(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "charts");
        });
    }
    for (auto& start : starts) start.join();
    for (size_t i = 0; i < nodes.size(); ++i) {
        ASSERT_TRUE(nodes[i]);
        EXPECT_TRUE(chartFaults[i].empty()) << chartFaults[i].front();
    }
    Player player = SignIn(*nodes[0], "token-a");
    Insert(*nodes[1], player, "item", {{"fish", 7}});
    EXPECT_EQ(Dump(*nodes[2], player)["item"]["fish"], 7);

    {
        pqxx::connection admin(location);
        pqxx::work work(admin);
        EXPECT_EQ(work.exec("SELECT version FROM schema_version")[0][0].as<int>(),
                  backend::PostgresStore::LatestSchemaVersion());
        work.exec("UPDATE schema_version SET version = 99");
        work.commit();
    }
    std::string error;
    EXPECT_FALSE(backend::Service::Open({TestConfig(), location, clock.AsClock()}, error));
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

// The database drops every connection (a restart, a fail-over): the next call runs on a fresh
// one and succeeds; a database that cannot be reached at all fails to open with its reason.
TEST_F(PostgresOnly, BrokenConnectionsAreReplacedAndAnUnreachableDatabaseIsNamed) {
    auto node = Open();
    Player player = SignIn(*node, "token-a");
    std::string row = Insert(*node, player, "item", {{"fish", 1}});
    {
        pqxx::connection admin(testsupport::PostgresUrl());
        pqxx::nontransaction work(admin);
        auto killed = work.exec_params(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", name);
        EXPECT_GE(killed.size(), 1u);
    }
    auto reply = Call(*node, player, "UpdateRow", {{"table", "item"}, {"inDate", row}, {"values", {{"fish", 2}}}});
    EXPECT_EQ(reply.status, "200") << reply.message;
    EXPECT_EQ(Dump(*node, player)["item"]["fish"], 2);

    std::string error;
    EXPECT_FALSE(backend::Service::Open({TestConfig(), "postgresql://nobody@127.0.0.1:1/none", clock.AsClock()}, error));
    EXPECT_NE(error.find("127.0.0.1"), std::string::npos) << error;
}

}  // namespace
