// The embedded backend beside bare SQLite on the same machine in the same run: one row update,
// one two-row transaction and one chart fetch through the client, each next to a plain SQLite
// write or read of the same bytes with the same durability (WAL, synchronous=FULL). Prints the
// ratios after the figures; the budget for the update is below 1.5x the bare write.
#include "backend/Service.h"
#include "platform/backend/EmbeddedBackendClient.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFolder = fs::temp_directory_path() / ("pawstreet-bench-" + std::to_string(::getpid()));

json ItemRow(int64_t fish) {
    return {{"fish", fish},
            {"goldStorageArray", {3021, 8812, 17, 0}},
            {"catLayout", {3, 12, -1, 7, -1, -1}},
            {"holdingCat", {0, 3, 7, 12, 25, 31}},
            {"catMap", {{"c0", {{"level", 4}, {"progress", 2}}}, {"c3", {{"level", 2}, {"progress", 0}}}}},
            {"jelly", 120},
            {"silk", 35}};
}

json UpgradeRow(int64_t level) {
    return {{"map_Level", 2},
            {"currentMap", 2},
            {"mike_Level", {level, 3, 0, 0, 0, 0, 0}},
            {"stage_Level", {1, 0, 0, 0, 0, 0, 0}},
            {"donationBox_Level", {1, 0, 0, 0, 0, 0, 0}},
            {"normalBoxOpenCount", 1},
            {"currentTool", {{"currentMic", 1}, {"currentStage", 0}, {"currentDonationBox", 0}}}};
}

// A chart of the size of the largest one the game reads (93 rows, 8 columns).
void WriteChart(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream out(folder / "Busking_Item_Data.csv");
    out << "Item_Name,Item_Grade,Item_Max_Level,Item_Open_Stage,Item_Upgrade_Click_Gold,Item_Upgrade_Sec_Gold,"
           "Item_Upgrade_Spectator_Gold,Item_Upgrade_Gold\n";
    for (int i = 0; i < 93; ++i) {
        out << "반짝이는 마이크 " << i << ",F," << 10 + i << "," << 1 + i / 10 << "," << 5 * i << "," << 3 * i << ","
            << 2 * i << "," << i + 1 << "\n";
    }
}

// Bare SQLite: one table of JSON texts, the same pragmas as the service's store.
class BareDatabase {
public:
    explicit BareDatabase(const fs::path& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("open");
        Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
             "CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, data TEXT NOT NULL);");
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO t(id, data) VALUES(?1, ?2)", -1, &write_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT data FROM t WHERE id = ?1", -1, &read_, nullptr);
    }
    ~BareDatabase() {
        sqlite3_finalize(write_);
        sqlite3_finalize(read_);
        sqlite3_close(db_);
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    void Write(int64_t id, const std::string& data) {
        sqlite3_bind_int64(write_, 1, id);
        sqlite3_bind_text(write_, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
        if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error("write");
        sqlite3_reset(write_);
    }
    size_t Read(int64_t id) {
        sqlite3_bind_int64(read_, 1, id);
        size_t size = 0;
        if (sqlite3_step(read_) == SQLITE_ROW) {
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(read_, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(read_, 0)));
            size = text.size();
        }
        sqlite3_reset(read_);
        return size;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
};

struct Fixture {
    Fixture() {
        fs::create_directories(kFolder);
        auto load = backend::LoadServiceConfig(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
        if (!load.errors.empty()) throw std::runtime_error(load.errors.front());
        std::string error;
        service = backend::Service::Open({load.config, (kFolder / "service.db").string(), {}}, error);
        if (!service) throw std::runtime_error(error);
        WriteChart(kFolder / "charts");
        if (!service->ImportCharts(kFolder / "charts").empty()) throw std::runtime_error("charts");
        client = std::make_unique<platform::EmbeddedBackendClient>(
            service, platform::EmbeddedBackendOptions{platform::DeliveryMode::Deterministic, {}});
        client->FederationSignIn("google", "bench-player", "gpgs");
        auto rows = client->Transaction({platform::TransactionWrite::Insert("item", ItemRow(0)),
                                         platform::TransactionWrite::Insert("upgrade", UpgradeRow(1))});
        item = rows.Body()["inDates"][0];
        upgrade = rows.Body()["inDates"][1];
        BackendChartId();
        bare = std::make_unique<BareDatabase>(kFolder / "bare.db");
        itemText = ItemRow(0).dump();
        upgradeText = UpgradeRow(1).dump();
        bare->Write(1, itemText);
        bare->Write(2, upgradeText);
        bare->Write(3, chartText);
    }
    ~Fixture() {
        client.reset();
        bare.reset();
        service.reset();
        fs::remove_all(kFolder);
    }
    void BackendChartId() {
        client->GetChartListAsync([this](const platform::BackendReply& r) {
            chartId = r.Body()["rows"][0]["selectedChartFileId"]["N"];
        });
        client->Poll();
        client->GetChartContentsAsync(chartId, [this](const platform::BackendReply& r) { chartText = r.Body().dump(); });
        client->Poll();
    }

    std::shared_ptr<backend::Service> service;
    std::unique_ptr<platform::EmbeddedBackendClient> client;
    std::unique_ptr<BareDatabase> bare;
    std::string item, upgrade, chartId, itemText, upgradeText, chartText;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void EmbeddedRowUpdate(benchmark::State& state) {
    Fixture& f = Shared();
    int64_t fish = 0;
    for (auto _ : state) {
        auto reply = f.client->UpdateRow("item", f.item, ItemRow(++fish));
        if (!reply.IsSuccess()) state.SkipWithError(reply.ToString().c_str());
    }
}

void BareRowWrite(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) f.bare->Write(1, f.itemText);
}

void EmbeddedTwoRowTransaction(benchmark::State& state) {
    Fixture& f = Shared();
    int64_t n = 0;
    for (auto _ : state) {
        ++n;
        auto reply = f.client->Transaction({platform::TransactionWrite::Update("item", f.item, ItemRow(n)),
                                            platform::TransactionWrite::Update("upgrade", f.upgrade, UpgradeRow(n))});
        if (!reply.IsSuccess()) state.SkipWithError(reply.ToString().c_str());
    }
}

void BareTwoRowTransaction(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        f.bare->Exec("BEGIN IMMEDIATE");
        f.bare->Write(1, f.itemText);
        f.bare->Write(2, f.upgradeText);
        f.bare->Exec("COMMIT");
    }
}

void EmbeddedChartFetch(benchmark::State& state) {
    Fixture& f = Shared();
    size_t rows = 0;
    for (auto _ : state) {
        f.client->GetChartContentsAsync(f.chartId, [&rows](const platform::BackendReply& r) { rows = r.Body()["rows"].size(); });
        f.client->Poll();
    }
    benchmark::DoNotOptimize(rows);
}

void BareChartRead(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.bare->Read(3));
}

// Disk flushes make single runs noisy; the ratios use the median of several.
#define PAWSTREET_BACKEND_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)
PAWSTREET_BACKEND_BENCH(EmbeddedRowUpdate);
PAWSTREET_BACKEND_BENCH(BareRowWrite);
PAWSTREET_BACKEND_BENCH(EmbeddedTwoRowTransaction);
PAWSTREET_BACKEND_BENCH(BareTwoRowTransaction);
PAWSTREET_BACKEND_BENCH(EmbeddedChartFetch);
PAWSTREET_BACKEND_BENCH(BareChartRead);

// Keeps the median wall and CPU time of each benchmark so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio(const char* what, const std::string& ours, const std::string& bare) {
        if (!times.count(ours) || !times.count(bare) || times[bare].first <= 0 || times[bare].second <= 0) return;
        const auto& [oursWall, oursCpu] = times[ours];
        const auto& [bareWall, bareCpu] = times[bare];
        std::printf("ratio %-26s wall %.2fx (%.1f us vs %.1f us)  cpu %.2fx (%.1f us vs %.1f us)\n", what,
                    oursWall / bareWall, oursWall, bareWall, oursCpu / bareCpu, oursCpu, bareCpu);
    }
    std::map<std::string, std::pair<double, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("row update / bare write", "EmbeddedRowUpdate", "BareRowWrite");
    reporter.PrintRatio("2-row transaction / bare", "EmbeddedTwoRowTransaction", "BareTwoRowTransaction");
    reporter.PrintRatio("chart fetch / bare read", "EmbeddedChartFetch", "BareChartRead");
    benchmark::Shutdown();
    return 0;
}
