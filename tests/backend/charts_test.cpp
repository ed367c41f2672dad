#include "ServiceFixture.h"

#include "backend/ChartCsv.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>

namespace {

using namespace servicetest;
using nlohmann::json;

const std::filesystem::path kFixtureCharts = std::filesystem::path(__FILE__).parent_path() / "fixtures" / "charts";

struct Charts : ::testing::Test {
    void SetUp() override {
        service = OpenService(clock);
        player = SignIn(*service, "token-a");
    }
    std::map<std::string, std::string> FileIds() {
        std::map<std::string, std::string> ids;
        auto list = Call(*service, player, "GetChartList");
        for (const auto& row : list.body["rows"]) {
            ids[row["chartName"]["S"]] = row["selectedChartFileId"]["N"];
        }
        return ids;
    }
    json Contents(const std::string& fileId) {
        auto reply = Call(*service, player, "GetChartContents", {{"fileId", fileId}});
        EXPECT_EQ(reply.status, "200") << reply.message;
        return reply.body;
    }

    ManualClock clock;
    std::unique_ptr<backend::Service> service;
    Player player;
};

TEST_F(Charts, EveryCellComesBackAsTheTextOfTheFile) {
    ASSERT_EQ(service->ImportCharts(kFixtureCharts), std::vector<std::string>{});
    auto ids = FileIds();
    ASSERT_EQ(ids.size(), 2u);

    for (const auto& [name, fileId] : ids) {
        backend::ChartTable table;
        backend::ChartCsvError error;
        std::ifstream in(kFixtureCharts / (name + ".csv"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(backend::ParseChartCsv(text, table, error)) << name;

        json rows = Contents(fileId)["rows"];
        ASSERT_EQ(rows.size(), table.rows.size()) << name;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), table.columns.size());
            for (size_t c = 0; c < table.columns.size(); ++c) {
                EXPECT_EQ(rows[r][table.columns[c]], json({{"S", table.rows[r][c]}}))
                    << name << " row " << r << " " << table.columns[c];
            }
        }
    }
    // A quoted cell with a comma, an empty cell and Korean text all survive as written.
    json stage = Contents(ids["Stage_Data"])["rows"];
    EXPECT_EQ(stage[0]["Stage_Name"]["S"], "서울, 홍대 앞");
    EXPECT_EQ(stage[1]["Stage_Explain"]["S"], "");
    EXPECT_EQ(stage[1]["Stage_Open_Buy_Price"]["S"], "1.5만");
}

TEST_F(Charts, FileIdsStayWhileTheChartIsThere) {
    ASSERT_TRUE(service->ImportCharts(kFixtureCharts).empty());
    auto ids = FileIds();
    ASSERT_TRUE(service->ImportCharts(kFixtureCharts).empty());
    EXPECT_EQ(FileIds(), ids);
}

// A row added to the fixture's Stage_Data.csv: the same charts, changed.
constexpr const char* kExtraStage = "마지막 무대,,0,Gold,9,1,1\n";

// A copy of the fixture charts that a test may change, removed with the test.
struct ChartFolderCopy {
    explicit ChartFolderCopy(const std::string& name = "charts")
        : path(std::filesystem::temp_directory_path() / ("pawstreet-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::copy(kFixtureCharts, path);
    }
    ~ChartFolderCopy() { std::filesystem::remove_all(path); }
    const std::filesystem::path path;
};

TEST_F(Charts, AFaultyFolderIsRefusedAndTheOldChartsStay) {
    ASSERT_TRUE(service->ImportCharts(kFixtureCharts).empty());
    auto ids = FileIds();
    const json stage = Contents(ids.at("Stage_Data"));

    ChartFolderCopy changed;
    std::ofstream(changed.path / "Stage_Data.csv", std::ios::app) << kExtraStage;
    auto refused = service->ImportCharts(changed.path, [&](const std::filesystem::path& folder) {
        EXPECT_EQ(folder, changed.path);
        return std::vector<std::string>{"Stage_Data.csv row 2 column Max_Spectator: not a whole number"};
    });
    EXPECT_EQ(refused, std::vector<std::string>{"Stage_Data.csv row 2 column Max_Spectator: not a whole number"});
    EXPECT_EQ(Contents(ids.at("Stage_Data")), stage);

    ChartFolderCopy broken;
    std::ofstream(broken.path / "Cat_Data.csv") << "Cat_Max_Level,Cat_type\n10,Normal\n\"20,Premium\n";
    auto faults = service->ImportCharts(broken.path);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "Cat_Data.csv line 3: unterminated quote");
    EXPECT_EQ(FileIds(), ids);
}

// The shipped charts are imported at every start; only a start whose files changed pays for
// checking and storing them.
TEST_F(Charts, TheSameFilesAreNeitherCheckedNorImportedAgain) {
    int checks = 0;
    const auto countingCheck = [&checks](const std::filesystem::path&) {
        ++checks;
        return std::vector<std::string>{};
    };
    ChartFolderCopy folder;
    ASSERT_TRUE(service->ImportCharts(folder.path, countingCheck).empty());
    ASSERT_TRUE(service->ImportCharts(folder.path, countingCheck).empty());
    EXPECT_EQ(checks, 1);

    std::ofstream(folder.path / "Stage_Data.csv", std::ios::app) << kExtraStage;
    ASSERT_TRUE(service->ImportCharts(folder.path, countingCheck).empty());
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(Contents(FileIds().at("Stage_Data"))["rows"].back()["Stage_Name"], json({{"S", "마지막 무대"}}))
        << "the changed file is served";

    // A file that goes away is a change too.
    std::filesystem::remove(folder.path / "Stage_Data.csv");
    ASSERT_TRUE(service->ImportCharts(folder.path, countingCheck).empty());
    EXPECT_EQ(checks, 3);
    EXPECT_FALSE(FileIds().contains("Stage_Data"));
}

// Two nodes share a store, each with a chart folder of its own (the same release). An operator's
// upload through one node is what both serve, across restarts of either, although the other
// node's folder still holds the chart as it was; the next release's folder, reaching a node, is
// imported at its start, and a node still on the older folder does not take it back.
TEST(ChartsOnTwoNodes, AnUploadOutlastsRestartsUntilTheNextReleaseAndNoOlderFolderComesBack) {
    SharedStore store("charts-two-nodes");
    ManualClock clock;
    ChartFolderCopy folderA("charts-node-a"), folderB("charts-node-b");
    auto nodeA = store.Node(clock);
    auto nodeB = store.Node(clock);
    ASSERT_TRUE(nodeA->ImportCharts(folderA.path).empty());
    ASSERT_TRUE(nodeB->ImportCharts(folderB.path).empty());
    const Player player = SignIn(*nodeA, "token-a");
    const auto lastStage = [&](backend::Service& node) -> json {
        auto list = Call(node, player, "GetChartList");
        for (const auto& row : list.body["rows"]) {
            if (row["chartName"]["S"] != "Stage_Data") continue;
            auto contents = Call(node, player, "GetChartContents", {{"fileId", row["selectedChartFileId"]["N"]}});
            return contents.body["rows"].back()["Stage_Name"]["S"];
        }
        return nullptr;
    };
    const json shipped = lastStage(*nodeA);
    const auto restart = [&](std::unique_ptr<backend::Service>& node, const ChartFolderCopy& folder) {
        node.reset();
        clock.now += kSecond;
        node = store.Node(clock);
        ASSERT_TRUE(node->ImportCharts(folder.path).empty());
    };

    // The upload, as the console makes it on node A: its folder is changed and imported as it is.
    std::ofstream(folderA.path / "Stage_Data.csv", std::ios::app) << kExtraStage;
    ASSERT_TRUE(nodeA->ImportCharts(folderA.path, {}, backend::Service::ChartImport::Always).empty());
    EXPECT_EQ(lastStage(*nodeB), "마지막 무대");
    restart(nodeB, folderB);
    EXPECT_EQ(lastStage(*nodeB), "마지막 무대") << "node B's older folder took the upload back";
    restart(nodeA, folderA);
    EXPECT_EQ(lastStage(*nodeA), "마지막 무대");

    // An upload that brings back charts the store held before is served all the same.
    std::filesystem::copy_file(kFixtureCharts / "Stage_Data.csv", folderA.path / "Stage_Data.csv",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(nodeA->ImportCharts(folderA.path, {}, backend::Service::ChartImport::Always).empty());
    EXPECT_EQ(lastStage(*nodeB), shipped);
    std::ofstream(folderA.path / "Stage_Data.csv", std::ios::app) << kExtraStage;
    ASSERT_TRUE(nodeA->ImportCharts(folderA.path, {}, backend::Service::ChartImport::Always).empty());

    // The next release reaches node B first: its start imports it, and node A, restarting on
    // its folder of before, leaves it served.
    std::ofstream(folderB.path / "Stage_Data.csv", std::ios::app) << "다음 무대,,0,Gold,9,1,1\n";
    restart(nodeB, folderB);
    EXPECT_EQ(lastStage(*nodeB), "다음 무대");
    restart(nodeA, folderA);
    EXPECT_EQ(lastStage(*nodeA), "다음 무대");
}

}  // namespace
