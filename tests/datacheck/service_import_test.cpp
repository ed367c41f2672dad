/*
 * Checks that the service's chart import refuses the charts that the design data check refuses.
 * The first test hands the check to ImportCharts and expects its lines back word for word; the
 * second hands over nullptr, so the import has to find the fault by itself. Both break a temporary
 * copy of the shipped charts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/Service.h"
#include "datacheck/DesignDataCheck.h"

namespace {

namespace fs = std::filesystem;

// Uses SQLite's in-memory database, so nothing is left on disk. The ASSERT macros need a function
// that returns void, so this one uses EXPECT and can return a null pointer.
std::unique_ptr<backend::Service> OpenService() {
    auto load = backend::LoadServiceConfig(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
    EXPECT_TRUE(load.errors.empty());
    std::string error;
    auto service = backend::Service::Open({load.config, ":memory:", {}}, error);
    EXPECT_TRUE(service) << error;
    return service;
}

// The service's chart import runs the same check and refuses what it finds, line for line.
TEST(ChartImport, TakesTheShippedChartsAndRefusesBrokenOnesWithTheCheckersLines) {
    auto service = OpenService();
    ASSERT_TRUE(service);
    fs::path shipped = fs::path(PAWSTREET_SOURCE_DATA_DIR) / "charts";
    // An empty list of lines means that the charts were taken.
    EXPECT_EQ(service->ImportCharts(shipped, datacheck::ChartFaultLines), std::vector<std::string>{});

    fs::path broken = fs::temp_directory_path() / ("pawstreet-import-" + std::to_string(getpid()));
    fs::remove_all(broken);
    fs::copy(shipped, broken);
    std::ifstream in(broken / "Cat_Data.csv");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string cats = text.str();
    cats.replace(cats.find("5,Normal"), 8, "5,Premium");  // cat 1, a normal-box cat
    std::ofstream(broken / "Cat_Data.csv", std::ios::trunc) << cats;

    auto refused = service->ImportCharts(broken, datacheck::ChartFaultLines);
    auto expected = datacheck::ChartFaultLines(broken);
    // Both results are in hand by now, and deleting the folder before the assertions means that a
    // failed one leaves no files behind.
    fs::remove_all(broken);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(refused.front().rfind("charts/Cat_Data.csv:3:Cat_type: cat 1 comes out of the normal box", 0), 0u)
        << refused.front();
}

// The check and the game's import read charts through one parser: what one refuses, so does the other.
TEST(ChartImport, RefusesWhatTheCheckRefusesEvenWithoutTheCheck) {
    struct Case {
        const char* name;
        std::string from, to;  // the first `from` in Stage_Data.csv becomes `to`
    };
    const fs::path shipped = fs::path(PAWSTREET_SOURCE_DATA_DIR) / "charts";
    std::ifstream in(shipped / "Stage_Data.csv");
    std::stringstream text;
    text << in.rdbuf();
    const std::string original = text.str();
    // The name ends at the first comma or line end. With a header of "A,B" the second case below
    // turns "A," into "A,A,", so column A appears twice.
    const std::string firstColumn = original.substr(0, original.find_first_of(",\r\n"));
    const std::vector<Case> cases = {
        {"invalid_utf8", "\n", "\n\xff"},
        {"a_column_twice", firstColumn + ",", firstColumn + "," + firstColumn + ","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path broken = fs::temp_directory_path() / ("pawstreet-import-" + std::to_string(getpid()) + c.name);
        fs::remove_all(broken);
        fs::copy(shipped, broken);
        std::string changed = original;
        // Only the first match changes. For invalid_utf8 that is the newline after the header, so
        // the second line starts with 0xff, a byte that UTF-8 never uses.
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        std::ofstream(broken / "Stage_Data.csv", std::ios::trunc) << changed;
        auto service = OpenService();
        const auto checked = datacheck::ChartFaultLines(broken);
        const auto imported = service->ImportCharts(broken, nullptr);
        fs::remove_all(broken);
        ASSERT_FALSE(checked.empty());
        EXPECT_NE(checked.front().find("Stage_Data.csv"), std::string::npos) << checked.front();
        // Without the check the import reports a single line, in its own wording, that still names
        // the file and the line.
        ASSERT_EQ(imported.size(), 1u);
        EXPECT_NE(imported.front().find("Stage_Data.csv line"), std::string::npos) << imported.front();
    }
}

}  // namespace
