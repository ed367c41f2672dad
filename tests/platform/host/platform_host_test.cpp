/*
 * Drives the platform host against a temporary data directory and a virtual clock, checking when
 * replies arrive, what stops creation, what script commands change and how time carries over
 * between hosts. The fixture prepares the headless setup and an engine with one empty scene; a
 * test then creates a host and, where frames or commands matter, attaches it to that engine. The
 * device clock and the data paths are shared by the whole process, so the fixture sets them up
 * again for each test.
 */
#include "platform/host/PlatformHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/driver/Driver.h"
#include "platform/driver/Headless.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Paths.h"

namespace {

namespace fs = std::filesystem;
constexpr engine::Micros kStart = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC

class PlatformHostTest : public testing::Test {
protected:
    PlatformHostTest() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep tests running side by side out of each other's directory.
        root = fs::path(testing::TempDir()) / ("pawstreet-host-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        driver::PrepareHeadless({root, 1, 16'667, kStart});
        engine.RegisterScene(0, "Empty", [](engine::Scene&) {});
        engine.LoadSceneNow(0);
    }
    ~PlatformHostTest() override {
        // The paths go back to their defaults first, so nothing later in the process is left
        // pointing at the removed directory.
        engine::Paths::UseDefaults();
        fs::remove_all(root);
    }

    std::unique_ptr<platform::PlatformHost> Create(platform::HostOptions options = {}) {
        options.shippedData = PAWSTREET_SOURCE_DATA_DIR;
        std::vector<std::string> errors;
        auto host = platform::PlatformHost::Create(options, errors);
        // The message is only evaluated when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return host;
    }

    // Runs script lines; returns the exit status and fills `out`.
    int Run(platform::PlatformHost& host, const std::string& script, std::string& out, std::string& err) {
        // Each call gets a new driver, so what one script leaves for the next, such as a backend
        // taken down, lives in the host and not in the driver.
        driver::Driver run(engine, 16'667);
        host.RegisterDriverCommands(run);
        std::istringstream in(script);
        std::ostringstream o, e;
        int status = run.RunScript(in, o, e);
        out = o.str();
        err = e.str();
        return status;
    }

    fs::path root;
    engine::Engine engine;
};

TEST_F(PlatformHostTest, PollsRepliesAtFrameStart) {
    auto host = Create();
    ASSERT_TRUE(host);
    host->Attach(engine);
    std::optional<std::string> status;
    host->backend().GetServerTimeAsync([&](const platform::BackendReply& reply) { status = reply.StatusCode(); });
    EXPECT_FALSE(status);  // never inside the call
    engine.RunFrame(16'667);
    EXPECT_EQ(status, "200");
}

TEST_F(PlatformHostTest, RefusesChartsTheValidatorFaults) {
    platform::HostOptions options;
    options.shippedData = PAWSTREET_SOURCE_DATA_DIR;
    options.chartValidator = [](const fs::path&) { return std::vector<std::string>{"charts/Cat_Data.csv:3:Cat_type: bad"}; };
    std::vector<std::string> errors;
    EXPECT_FALSE(platform::PlatformHost::Create(options, errors));
    EXPECT_EQ(errors, std::vector<std::string>{"charts/Cat_Data.csv:3:Cat_type: bad"});
}

TEST_F(PlatformHostTest, DriverCommandsReachTheBackendAndTheClock) {
    auto host = Create();
    ASSERT_TRUE(host);
    host->Attach(engine);
    std::string out, err;
    // 86400 seconds are 86'400'000'000 microseconds, one day, hence 2025-01-02 below. Only "rows"
    // prints anything.
    ASSERT_EQ(Run(*host, "rows\nbackend fail GetServerTime 1 503\nclock +86400\n", out, err), 0) << err;
    EXPECT_EQ(out, "{\"rows\":{}}\n");
    EXPECT_EQ(engine::DeviceClock::Now(), kStart + 86'400'000'000);
    // The count of 1 is used up by this call, so the next one succeeds; the order of these two
    // checks matters.
    EXPECT_EQ(host->backend().GetServerTime().StatusCode(), "503");
    EXPECT_EQ(host->backend().GetServerTime().Body()["utcTime"], "2025-01-02T00:00:00.000Z");

    ASSERT_EQ(Run(*host, "backend down\n", out, err), 0) << err;
    EXPECT_EQ(host->backend().GetServerTime().StatusCode(), "503");
    ASSERT_EQ(Run(*host, "backend up\nads unloaded\n", out, err), 0) << err;
    EXPECT_TRUE(host->backend().GetServerTime().IsSuccess());

    struct Bad {
        const char* line;
        const char* error;
    } bad[] = {
        {"backend fail NoSuchCall 1", "unknown backend operation 'NoSuchCall'"},
        {"backend fail GetServerTime many", "expected a count of calls"},
        {"backend sideways", "usage: backend"},
        {"clock 10", "usage: clock +SECONDS"},
        {"clock +ten", "usage: clock +SECONDS"},
        {"ads maybe", ""},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(Run(*host, std::string(b.line) + "\n", out, err), 1) << b.line;
        EXPECT_NE(err.find(b.error), std::string::npos) << b.line << " -> " << err;
    }
}

TEST_F(PlatformHostTest, TheNextRunContinuesTheVirtualClock) {
    auto first = Create();
    engine::DeviceClock::Advance(5'000'000);  // the first run plays five seconds
    // Destroying the host ends the first run. The time expected below has nothing added, as
    // VirtualClockFile gives after a clean exit; an unclean one resumes kKeepEveryMicros later.
    first.reset();
    engine::DeviceClock::UseVirtual(kStart);  // the next run would start from the real clock...
    auto host = Create();                     // ...but continues from where the first one stopped
    EXPECT_EQ(engine::DeviceClock::Now(), kStart + 5'000'000);
}

}  // namespace
