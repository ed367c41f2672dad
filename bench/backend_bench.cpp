// The embedded backend beside bare SQLite on the same machine in the same run: a save (the
// game's usual two columns of the item row) on a new player's row and on a late-game player's,
// one two-row transaction and one chart fetch through the client, each next to a plain SQLite
// write or read of the same bytes with the same durability (WAL, synchronous=FULL), once on disk
// and once on a RAM disk (/dev/shm). Prints the ratios after the figures; the goals: a save at
// most 1.5x the bare write of its row, a late-game save at most 1.2x a new player's.
#include "backend/Service.h"
#include "backend/SqliteStore.h"
#include "platform/backend/EmbeddedBackendClient.h"
#include "Ratios.h"
#include "support/LateGameRows.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// nlohmann::json turns a braced list of string-keyed pairs into an object and other lists into an
// array, so {300} becomes [300] and catMap becomes nested objects. The two-row transaction also
// sends this row as its update, which sets fish back to 0.
json NewItemRow() {
    return {{"fish", 0},
            {"goldStorageArray", {300}},
            {"catLayout", {-1, -1, -1, -1, -1, -1}},
            {"holdingCat", {0}},
            {"catMap", {{"c0", {{"level", 1}, {"progress", 0}}}}},
            {"jelly", 0},
            {"silk", 0}};
}

// What the periodic save writes most often.
json Save(int64_t n) { return {{"fish", n}, {"goldStorageArray", {3021, 8812, n % 10000, 7}}}; }

// The level lands in the first slot of mike_Level, so a transaction called with a rising counter
// changes the stored row each time. The bare side keeps the text for level 1.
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
    // For i = 25 the line carries maximum level 35, open stage 3 (1 + 25 / 10 in whole numbers),
    // then 125, 75, 50 and 26. Neither the names nor the numbers hold a comma, so no field needs
    // quoting.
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
        // The checkpoint interval comes from the store's own constant, so the bare log is copied
        // back after the same number of pages. The table has to exist before the statements below
        // are prepared, because preparing resolves its name.
        Exec(("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA wal_autocheckpoint = " +
              std::to_string(backend::SqliteStore::kLogPagesPerCheckpoint) +
              "; CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, data TEXT NOT NULL);")
                 .c_str());
        // Both statements are compiled once and reused, which keeps SQL parsing out of the timed
        // calls. REPLACE on the primary key means repeated writes leave one row per id and the
        // table does not grow.
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO t(id, data) VALUES(?1, ?2)", -1, &write_, nullptr);
        sqlite3_prepare_v2(db_, "SELECT data FROM t WHERE id = ?1", -1, &read_, nullptr);
    }
    ~BareDatabase() {
        // Statements go before the connection: sqlite3_close refuses to close while prepared
        // statements remain.
        sqlite3_finalize(write_);
        sqlite3_finalize(read_);
        sqlite3_close(db_);
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Outside an explicit BEGIN this is a transaction of its own, so each call pays for its own
    // durable commit. Between Exec("BEGIN IMMEDIATE") and Exec("COMMIT") several writes share one.
    void Write(int64_t id, const std::string& data) {
        sqlite3_bind_int64(write_, 1, id);
        // SQLITE_STATIC makes SQLite keep the pointer without copying. The caller's string
        // outlives the step below, and the next Write binds a new one before stepping again.
        sqlite3_bind_text(write_, 2, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
        if (sqlite3_step(write_) != SQLITE_DONE) throw std::runtime_error("write");
        // A stepped statement must be reset before new values can be bound to it.
        sqlite3_reset(write_);
    }
    // Copies the text out, so the figure includes moving the bytes to the caller, and returns its
    // length, or 0 when the id has no row.
    size_t Read(int64_t id) {
        sqlite3_bind_int64(read_, 1, id);
        size_t size = 0;
        if (sqlite3_step(read_) == SQLITE_ROW) {
            // The column's memory belongs to the statement and is valid only until it is stepped
            // or reset, hence the copy before the reset.
            std::string text(reinterpret_cast<const char*>(sqlite3_column_text(read_, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(read_, 0)));
            size = text.size();
        }
        // Resetting also ends the read transaction, which would otherwise hold back checkpoints of
        // the log.
        sqlite3_reset(read_);
        return size;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
};

// The values are the primary keys in the bare table: 1, 2, 3 and 4. The save benchmarks also use
// the first two to pick a player; Of, InDateOf and TextOf treat every value but kLateItem as the
// new player.
enum Bare : int64_t { kNewItem = 1, kLateItem, kUpgrade, kChart };

// Two players on one service: a new one and a late-game one, and bare SQLite beside it, all in
// one folder.
struct Fixture {
    // The process id keeps simultaneous runs apart, and clearing the folder first removes what an
    // earlier process with the same id may have left. The steps build on each other: service,
    // charts, players, chart text, then the bare rows made from them.
    explicit Fixture(const fs::path& base) : folder(base / ("pawstreet-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        auto load = backend::LoadServiceConfig(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
        if (!load.errors.empty()) throw std::runtime_error(load.errors.front());
        std::string error;
        service = backend::Service::Open({load.config, (folder / "service.db").string(), {}}, error);
        if (!service) throw std::runtime_error(error);
        WriteChart(folder / "charts");
        if (!service->ImportCharts(folder / "charts").empty()) throw std::runtime_error("charts");
        const json late = LateGameRows()["item"];
        late_ = Client("late-player");
        lateItem = Insert(*late_, late).front();
        client = Client("bench-player");
        // The reply lists one inDate per write in the order sent, so rows[0] is the item row and
        // rows[1] the upgrade row.
        auto rows = Insert(*client, NewItemRow(), UpgradeRow(1));
        item = rows[0];
        upgrade = rows[1];
        // Needs the charts imported and the client signed in, and fills chartText, which the bare
        // database stores below.
        BackendChartId();
        bare = std::make_unique<BareDatabase>(folder / "bare.db");
        // The bare side writes each row as the save leaves it.
        if (!client->UpdateRow("item", item, Save(1)).IsSuccess()) throw std::runtime_error("save");
        if (!late_->UpdateRow("item", lateItem, Save(1)).IsSuccess()) throw std::runtime_error("save");
        // update() replaces top-level keys and keeps the rest: the new player's text gets fish 1
        // and goldStorageArray [3021, 8812, 1, 7], with catMap and the others unchanged. Both
        // sides therefore write a row of nearly the same size, though a save sends just two
        // columns.
        json saved = NewItemRow(), savedLate = late;
        saved.update(Save(1));
        savedLate.update(Save(1));
        newItemText = saved.dump();
        lateItemText = savedLate.dump();
        upgradeText = UpgradeRow(1).dump();
        // With the rows already present, measured bare writes replace a row instead of adding one,
        // and the chart read finds its text.
        bare->Write(kNewItem, newItemText);
        bare->Write(kLateItem, lateItemText);
        bare->Write(kUpgrade, upgradeText);
        bare->Write(kChart, chartText);
    }
    // Members are destroyed only after this body, so the resets are explicit: clients, database
    // and service have to let go of their files before the folder is deleted. The clients go
    // before the service they were built on.
    ~Fixture() {
        client.reset();
        late_.reset();
        bare.reset();
        service.reset();
        fs::remove_all(folder);
    }
    // The idToken decides which player the client is. Replies to the Async calls are handed over
    // in Poll, on the calling thread, so a caller has to poll before using a result.
    std::unique_ptr<platform::EmbeddedBackendClient> Client(const std::string& idToken) {
        auto made = std::make_unique<platform::EmbeddedBackendClient>(
            service, platform::EmbeddedBackendOptions{platform::DeliveryMode::Deterministic, {}});
        made->FederationSignIn("google", idToken, "gpgs");
        return made;
    }
    // The default nullptr becomes a JSON null, which means no upgrade row. Both inserts travel in
    // one transaction, and the returned inDates follow the order of the writes.
    static std::vector<std::string> Insert(platform::EmbeddedBackendClient& to, const json& item, const json& upgrade = nullptr) {
        std::vector<platform::TransactionWrite> writes = {platform::TransactionWrite::Insert("item", item)};
        if (!upgrade.is_null()) writes.push_back(platform::TransactionWrite::Insert("upgrade", upgrade));
        auto reply = to.Transaction(writes);
        if (!reply.IsSuccess()) throw std::runtime_error(reply.ToString());
        return reply.Body()["inDates"].get<std::vector<std::string>>();
    }
    // The first Poll must come before the second request, which passes the chartId that the first
    // callback stores. Row 0 is enough because the folder holds a single chart. The whole reply
    // body is kept as text for the bare read.
    void BackendChartId() {
        client->GetChartListAsync([this](const platform::BackendReply& r) {
            chartId = r.Body()["rows"][0]["selectedChartFileId"]["N"];
        });
        client->Poll();
        client->GetChartContentsAsync(chartId, [this](const platform::BackendReply& r) { chartText = r.Body().dump(); });
        client->Poll();
    }
    platform::EmbeddedBackendClient& Of(Bare row) { return row == kLateItem ? *late_ : *client; }
    const std::string& InDateOf(Bare row) { return row == kLateItem ? lateItem : item; }
    const std::string& TextOf(Bare row) { return row == kLateItem ? lateItemText : newItemText; }

    fs::path folder;
    std::shared_ptr<backend::Service> service;
    std::unique_ptr<platform::EmbeddedBackendClient> client;
    std::unique_ptr<BareDatabase> bare;
    std::string item, upgrade, lateItem, chartId, newItemText, lateItemText, upgradeText, chartText;

private:
    std::unique_ptr<platform::EmbeddedBackendClient> late_;
};

// The first call builds both fixtures, whichever is asked for, so /dev/shm must be usable even for
// a disk-only run. Benchmarks call this before their timed loop, which keeps the setup out of the
// figures; later calls reuse the same players and rows.
Fixture& On(bool ramDisk) {
    static Fixture disk(fs::temp_directory_path());
    static Fixture ram("/dev/shm");
    return ramDisk ? ram : disk;
}

// One call of each kind, for the timings and for the paired ratios.
bool SaveOnce(Fixture& f, Bare row, int64_t n) { return f.Of(row).UpdateRow("item", f.InDateOf(row), Save(n)).IsSuccess(); }
bool TransactOnce(Fixture& f, int64_t n) {
    return f.client
        ->Transaction({platform::TransactionWrite::Update("item", f.item, NewItemRow()),
                       platform::TransactionWrite::Update("upgrade", f.upgrade, UpgradeRow(n))})
        .IsSuccess();
}
// BEGIN IMMEDIATE takes the write lock at once, and the single COMMIT makes both rows durable
// together, as the client's transaction does. The item text is serialized once, on the first call.
void BareTransactOnce(Fixture& f) {
    static const std::string itemText = NewItemRow().dump();  // the rows as the transaction writes them
    f.bare->Exec("BEGIN IMMEDIATE");
    f.bare->Write(kNewItem, itemText);
    f.bare->Write(kUpgrade, f.upgradeText);
    f.bare->Exec("COMMIT");
}

// The counter is raised before each save, so consecutive saves carry different values and change
// the row.
void EmbeddedSave(benchmark::State& state, bool ramDisk, Bare row) {
    Fixture& f = On(ramDisk);
    int64_t n = 0;
    for (auto _ : state) {
        if (!SaveOnce(f, row, ++n)) state.SkipWithError("the save failed");
    }
}

void BareRowWrite(benchmark::State& state, bool ramDisk, Bare row) {
    Fixture& f = On(ramDisk);
    for (auto _ : state) f.bare->Write(row, f.TextOf(row));
}

void EmbeddedTwoRowTransaction(benchmark::State& state, bool ramDisk) {
    Fixture& f = On(ramDisk);
    int64_t n = 0;
    for (auto _ : state) {
        if (!TransactOnce(f, ++n)) state.SkipWithError("the transaction failed");
    }
}

void BareTwoRowTransaction(benchmark::State& state, bool ramDisk) {
    Fixture& f = On(ramDisk);
    for (auto _ : state) BareTransactOnce(f);
}

// Poll is inside the timed loop because the fetch is complete only when its callback has run.
// Counting the rows makes the callback use the parsed reply.
void EmbeddedChartFetch(benchmark::State& state, bool ramDisk) {
    Fixture& f = On(ramDisk);
    size_t rows = 0;
    for (auto _ : state) {
        f.client->GetChartContentsAsync(f.chartId, [&rows](const platform::BackendReply& r) { rows = r.Body()["rows"].size(); });
        f.client->Poll();
    }
    benchmark::DoNotOptimize(rows);
}

// Reads the stored reply text without parsing it, so the ratio to the fetch shows what the service
// and client add to moving the bytes.
void BareChartRead(benchmark::State& state, bool ramDisk) {
    Fixture& f = On(ramDisk);
    for (auto _ : state) benchmark::DoNotOptimize(f.bare->Read(kChart));
}

// Ours and theirs in alternating blocks of a few calls each, so that both meet the same load: on a
// shared machine the speed drifts between two benchmarks run one after the other by more than a
// goal's margin, far less between two blocks a millisecond apart. The ratio is the median of the
// blocks' ratios, wall and CPU (this thread's), printed at the end.
struct PairedRatios {
    // Entries at the same index come from the same pair of blocks.
    std::vector<double> wall, cpu;
};
// Keyed by the printed label. References into a std::map stay valid when other labels are added,
// so AlternateBlocks can hold one through its loop.
std::map<std::string, PairedRatios>& Paired() {
    static std::map<std::string, PairedRatios> ratios;
    return ratios;
}

// Counts only the calling thread: time asleep on a disk flush and work done by other threads are
// left out.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One benchmark iteration is ten calls of ours followed by ten of theirs, so the library's own
// time column covers all twenty. 100 iterations give 100 ratios from 1,000 calls a side.
template <typename Ours, typename Theirs>
void AlternateBlocks(benchmark::State& state, const std::string& what, Ours ours, Theirs theirs) {
    constexpr int kCallsPerBlock = 10;
    PairedRatios& ratios = Paired()[what];
    for (auto _ : state) {
        const auto wallAt = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
        const double wall0 = wallAt(), cpu0 = ThreadCpuSeconds();
        for (int i = 0; i < kCallsPerBlock; ++i) ours();
        // This one stamp ends our block and starts theirs, leaving no gap between the two.
        const double wall1 = wallAt(), cpu1 = ThreadCpuSeconds();
        for (int i = 0; i < kCallsPerBlock; ++i) theirs();
        const double wall2 = wallAt(), cpu2 = ThreadCpuSeconds();
        // If our ten calls take 3 ms and theirs 2 ms, this pair adds 1.5.
        ratios.wall.push_back((wall1 - wall0) / (wall2 - wall1));
        // The floor avoids dividing by zero when the thread clock did not advance during their
        // block.
        ratios.cpu.push_back((cpu1 - cpu0) / std::max(cpu2 - cpu1, 1e-9));
    }
}

// The counter is captured by reference, so it keeps rising from block to block instead of
// repeating the same values.
void SaveBesideBareWrite(benchmark::State& state, const char* what, bool ramDisk, Bare row) {
    Fixture& f = On(ramDisk);
    int64_t n = 0;
    AlternateBlocks(
        state, what, [&] { if (!SaveOnce(f, row, ++n)) state.SkipWithError("the save failed"); },
        [&] { f.bare->Write(row, f.TextOf(row)); });
}

void TwoRowTransactionBesideBare(benchmark::State& state, const char* what) {
    Fixture& f = On(false);
    int64_t n = 0;
    AlternateBlocks(
        state, what, [&] { if (!TransactOnce(f, ++n)) state.SkipWithError("the transaction failed"); },
        [&] { BareTransactOnce(f); });
}

void PrintPairedRatios() {
    // Takes its argument by value so that sorting leaves the recorded order alone. An even count
    // yields the upper middle value: of 100 ratios, the one at index 50.
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    // Benchmarks left out by a filter never add a label, so they print no line.
    for (const auto& [what, ratios] : Paired()) {
        std::printf("ratio %-34s wall %.2fx (median of %zu block pairs)  cpu %.2fx (median of %zu block pairs)\n",
                    what.c_str(), median(ratios.wall), ratios.wall.size(), median(ratios.cpu), ratios.cpu.size());
    }
}

// Disk flushes make single runs noisy; the timings use the median of several.
#define PAWSTREET_BACKEND_BENCH(...) \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)
// The second argument becomes part of the run's name, here EmbeddedSave/NewDisk. main looks
// medians up by that exact text, and PrintRatio stays silent on an unknown name, so a rename here
// has to be repeated there.
PAWSTREET_BACKEND_BENCH(EmbeddedSave, NewDisk, false, kNewItem);
PAWSTREET_BACKEND_BENCH(BareRowWrite, NewDisk, false, kNewItem);
PAWSTREET_BACKEND_BENCH(EmbeddedSave, LateDisk, false, kLateItem);
PAWSTREET_BACKEND_BENCH(BareRowWrite, LateDisk, false, kLateItem);
PAWSTREET_BACKEND_BENCH(EmbeddedSave, NewRam, true, kNewItem);
PAWSTREET_BACKEND_BENCH(BareRowWrite, NewRam, true, kNewItem);
PAWSTREET_BACKEND_BENCH(EmbeddedSave, LateRam, true, kLateItem);
PAWSTREET_BACKEND_BENCH(BareRowWrite, LateRam, true, kLateItem);
PAWSTREET_BACKEND_BENCH(EmbeddedTwoRowTransaction, Disk, false);
PAWSTREET_BACKEND_BENCH(BareTwoRowTransaction, Disk, false);
PAWSTREET_BACKEND_BENCH(EmbeddedChartFetch, Disk, false);
PAWSTREET_BACKEND_BENCH(BareChartRead, Disk, false);
#define PAWSTREET_PAIRED_BENCH(blocks, ...) \
    BENCHMARK_CAPTURE(__VA_ARGS__)->Unit(benchmark::kMicrosecond)->Iterations(blocks)
// The first number fixes the iterations, and thus the block pairs behind the median. These runs
// need no repetitions, since the spread is taken over the pairs.
PAWSTREET_PAIRED_BENCH(100, SaveBesideBareWrite, NewDisk, "save new / bare write, disk", false, kNewItem);
PAWSTREET_PAIRED_BENCH(100, SaveBesideBareWrite, LateDisk, "save late / bare write, disk", false, kLateItem);
PAWSTREET_PAIRED_BENCH(400, SaveBesideBareWrite, NewRam, "save new / bare write, RAM", true, kNewItem);
PAWSTREET_PAIRED_BENCH(400, SaveBesideBareWrite, LateRam, "save late / bare write, RAM", true, kLateItem);
PAWSTREET_PAIRED_BENCH(100, TwoRowTransactionBesideBare, Disk, "2-row transaction / bare");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Ratios can be printed only after the run has filled the reporter. These divide medians of
    // separate benchmarks, while PrintPairedRatios uses the interleaved blocks.
    reporter.PrintRatio("save late / save new, disk", "EmbeddedSave/LateDisk", "EmbeddedSave/NewDisk");
    reporter.PrintRatio("save late / save new, RAM", "EmbeddedSave/LateRam", "EmbeddedSave/NewRam");
    reporter.PrintRatio("chart fetch / bare read", "EmbeddedChartFetch/Disk", "BareChartRead/Disk");
    PrintPairedRatios();
    benchmark::Shutdown();
    return 0;
}
