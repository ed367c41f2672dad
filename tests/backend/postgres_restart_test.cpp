/*
 * Restarts a PostgreSQL server under a service that is being written to, and checks what the
 * callers are told and what the rows hold afterwards. The fixture starts the server through a
 * shell script and reads its directory and URL from the script's output; the URL opens the
 * service, and the directory goes back to the script for the restart and the stop. In the test, a
 * writer thread and the main thread share atomics: the main thread waits for acknowledged writes,
 * restarts the server, waits for more, then stops and joins the writer before reading the results.
 */
#include "ServiceFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using namespace servicetest;

const std::string kScripts = std::string(PAWSTREET_SOURCE_DATA_DIR) + "/../scripts/services.sh";

// A PostgreSQL of this test's own (scripts/services.sh), since restarting the shared one would
// fail the tests running beside it.
class OwnPostgres : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::OnPostgres()) GTEST_SKIP() << "PostgreSQL only";
        FILE* started = ::popen(("bash " + kScripts + " start").c_str(), "r");
        ASSERT_TRUE(started);
        char line[512];
        while (std::fgets(line, sizeof line, started)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n')) text.pop_back();
            // Matches at the start of the line only: "export PAWSTREET_SERVICES_DIR=/tmp/a" gives
            // "/tmp/a", while any other line gives an empty string and leaves the fields as they
            // were.
            auto take = [&](const std::string& name) {
                const std::string prefix = "export " + name + "=";
                return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : std::string();
            };
            if (auto dir = take("PAWSTREET_SERVICES_DIR"); !dir.empty()) servicesDir = dir;
            if (auto url = take("PAWSTREET_TEST_POSTGRES"); !url.empty()) postgresUrl = url;
        }
        // pclose waits for the script to end and returns its exit status.
        if (::pclose(started) != 0 || postgresUrl.empty()) GTEST_SKIP() << "a PostgreSQL of its own did not start";
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp skipped, so the directory is empty if no
        // server was started.
        if (!servicesDir.empty()) Services("stop");
    }
    int Services(const std::string& command) {
        return std::system(("PAWSTREET_SERVICES_DIR=" + servicesDir + " bash " + kScripts + " " + command).c_str());
    }
    std::string servicesDir;
    std::string postgresUrl;
};

// A writer keeps sending transactions of two rows that must agree while the database restarts.
// Every answer is a success, a retryable refusal (503) or, for a commit cut off mid-way, a
// failure that says its outcome is unknown; afterwards the rows still agree, hold at least the
// last acknowledged value, and the writes succeed again.
TEST_F(OwnPostgres, CallsInFlightFailAsRetryableAndNothingIsHalfWritten) {
    ManualClock clock;
    std::string error;
    auto service = backend::Service::Open({TestConfig(), postgresUrl, clock.AsClock()}, error);
    ASSERT_TRUE(service) << error;
    Player player = SignIn(*service, "token-a");
    std::string item = Insert(*service, player, "item", {{"fish", 0}});
    std::string mission = Insert(*service, player, "mission", {{"missionLevel", 0}});

    std::atomic<int> acknowledged{0};
    std::atomic<int> acknowledgedAfterRestart{0};
    std::atomic<bool> restarted{false};
    std::atomic<bool> stop{false};
    // Not atomic: only the writer touches it until the join, and the main thread reads it after
    // that.
    std::vector<std::string> unexpected;
    std::thread writer([&] {
        for (int value = 1; value <= 5000 && !stop; ++value) {
            auto reply = Call(*service, player, "Transaction",
                              {{"writes",
                                {{{"action", "update"}, {"table", "item"}, {"inDate", item}, {"values", {{"fish", value}}}},
                                 {{"action", "update"},
                                  {"table", "mission"},
                                  {"inDate", mission},
                                  {"values", {{"missionLevel", value}}}}}}});
            if (reply.status == "200") {
                acknowledged = value;
                if (restarted) ++acknowledgedAfterRestart;
            } else if (reply.status != "503" &&
                       !(reply.status == "500" && reply.message.find("outcome") != std::string::npos)) {
                unexpected.push_back(reply.status + " " + reply.message);
            }
        }
    });
    // Waits about ten seconds at most, so that the restart lands in a running stream of writes.
    for (int i = 0; i < 1000 && acknowledged < 20; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Services("restart-postgres"), 0);
    restarted = true;
    for (int i = 0; i < 1000 && acknowledgedAfterRestart < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    stop = true;
    writer.join();

    EXPECT_TRUE(unexpected.empty()) << unexpected.front();
    EXPECT_GE(acknowledgedAfterRestart.load(), 20);
    auto rows = Dump(*service, player);
    EXPECT_EQ(rows["item"]["fish"], rows["mission"]["missionLevel"]);
    // The row may be ahead of the last acknowledged value, because a commit with an unknown
    // outcome may still have been stored.
    EXPECT_GE(rows["item"]["fish"].get<int>(), acknowledged.load());
}

}  // namespace
