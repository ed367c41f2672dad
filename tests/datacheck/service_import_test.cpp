#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/Service.h"
#include "datacheck/DesignDataCheck.h"

namespace {

namespace fs = std::filesystem;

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
    fs::remove_all(broken);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(refused, expected);
    EXPECT_EQ(refused.front().rfind("charts/Cat_Data.csv:3:Cat_type: cat 1 comes out of the normal box", 0), 0u)
        << refused.front();
}

}  // namespace
