// Start to running game for a returning player: from opening the embedded backend (its SQLite
// file, the shipped charts checked and imported) and starting the Main scene (title up) until
// Server.isReadEnd — sign-in, version check, server time, the two synchronous row reads and the
// whole countdown of 22 replies, the managers' start — frames stepped as a headless run steps
// them. The player's data is made once; every run starts the game afresh on it, as a second
// launch would.
// Beside it, the floor: one bare SQLite read of the same rows and charts from the same file
// (open, read, close); the goal is a start-up within 5x of it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "datacheck/DesignDataCheck.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/driver/Headless.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/host/PlatformHost.h"
#include "Ratios.h"

namespace {

constexpr engine::Micros kStep = 16'667;
constexpr int kFrameLimit = 60 * 60;  // a minute of game time: far beyond any healthy start-up

// One launch of the game on `dataDir`, up to the end of its start-up.
class Launch {
public:
    explicit Launch(const std::filesystem::path& dataDir) {
        driver::PrepareHeadless({.dataDir = dataDir, .seed = 1, .step = kStep, .clockStart = 1'735'689'600'000'000});
        engine::Resources::SetRoot(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "text");
        engine_ = std::make_unique<engine::Engine>();
        std::vector<std::string> errors;
        host_ = platform::PlatformHost::Create(
            {.shippedData = PAWSTREET_SOURCE_DATA_DIR, .chartValidator = datacheck::ChartFaultLines}, errors);
        if (!host_) {
            std::cerr << "the embedded backend did not start: " << (errors.empty() ? "" : errors.front()) << "\n";
            std::abort();
        }
        host_->Attach(*engine_);
        RegisterGameScenes(*engine_, host_->services());
    }
    ~Launch() {
        engine_.reset();  // the scene goes first: its managers hold the host's services
        host_.reset();
    }

    // Starts the Main scene and runs frames until loading has finished; the frames it took.
    int RunStartUp() {
        engine_->LoadSceneNow(kMainScene);
        Server& server = *FindGameManagers(*engine_->scene()).server;
        int frames = 0;
        while (!server.isReadEnd && frames < kFrameLimit) {
            engine_->RunFrame(kStep);
            ++frames;
        }
        if (!server.isReadEnd) {
            std::cerr << "the start-up did not finish\n";
            std::abort();
        }
        returning_ = !server.tutorialCheck;
        return frames;
    }

    platform::PlatformHost& host() { return *host_; }
    bool returningPlayer() const { return returning_; }

private:
    std::unique_ptr<platform::PlatformHost> host_;
    std::unique_ptr<engine::Engine> engine_;
    bool returning_ = false;
};

const std::filesystem::path& PlayerData() {
    static const auto dataDir = [] {
        const auto made = std::filesystem::temp_directory_path() / ("pawstreet-startup-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(made);
        // The first launch makes the player's rows; a named band is a returning player from then on.
        Launch first(made);
        first.RunStartUp();
        first.host().backend().CreateNickname("벤치밴드");
        return made;
    }();
    return dataDir;
}

void BM_StartUpReturningPlayer(benchmark::State& state) {
    engine::Debug::SetSink([](engine::Debug::Level, std::string_view) {});  // the game's log is not the figure
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Launch launch(PlayerData());
        frames = launch.RunStartUp();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!launch.returningPlayer()) state.SkipWithError("the player was taken for a new one");
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpReturningPlayer)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The floor: what reading the player's rows and the charts costs SQLite itself.
void BM_BareReadOfTheSameData(benchmark::State& state) {
    const std::string file = (PlayerData() / "data" / "backend.db").string();
    size_t bytes = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) state.SkipWithError("open");
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT data FROM player_rows UNION ALL SELECT contents FROM charts", -1, &query, nullptr);
        while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) bytes += static_cast<size_t>(sqlite3_column_bytes(query, 0));
        sqlite3_finalize(query);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_BareReadOfTheSameData)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("start-up / bare read of its data", "BM_StartUpReturningPlayer",
                        "BM_BareReadOfTheSameData");
    std::filesystem::remove_all(PlayerData());
    benchmark::Shutdown();
    return 0;
}
