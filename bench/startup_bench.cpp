// Start to running game for a returning player: from opening the embedded backend (its SQLite
// file, the shipped charts checked and imported) and starting the Main scene (title up) until
// Server.isReadEnd — sign-in, version check, server time, the two synchronous row reads and the
// whole countdown of 22 replies, the managers' start — frames stepped as a headless run steps
// them. The player's data is made once; every run starts the game afresh on it, as a second
// launch would.
// Beside it, the floor: one bare SQLite read of the same rows and charts from the same file
// (open, read, close); the goal is a start-up within 5x of it.
// The same from process start: `pawstreet --headless` launched on the same data until it prints
// the state of a finished start-up (it is then killed, so its exit work is not counted), beside
// one `sqlite3` process reading the same rows and charts. CPU is the child's own (rusage).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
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

extern "C" char** environ;

struct ChildRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    std::string firstLine;
};

// Starts `argv` with `input` on its stdin; wall time until its first line of output (or its exit
// when `untilFirstLine` is false), then the child is killed, and its CPU time.
ChildRun TimeChild(const std::vector<std::string>& argv, const std::string& input, bool untilFirstLine) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) std::abort();
    ::close(in[1]);
    ChildRun run;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && !(untilFirstLine && c == '\n')) run.firstLine += c;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (untilFirstLine) ::kill(child, SIGKILL);
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

std::vector<std::string> Sqlite3Read() {
    return {"/usr/bin/sqlite3", "-readonly", (PlayerData() / "data" / "backend.db").string(),
            "SELECT length(data) FROM player_rows UNION ALL SELECT length(contents) FROM charts"};
}

// Each start-up is timed right after one sqlite3 read of the same data, and the ratio is the
// median of those pairs: on a shared machine the speed drifts between blocks of runs by more than
// the goal's margin, far less between two runs a few milliseconds apart.
std::vector<std::pair<double, double>>& PairedRatios() {
    static std::vector<std::pair<double, double>> ratios;
    return ratios;
}

void BM_ProcessStartUpReturningPlayer(benchmark::State& state) {
    std::vector<double> cpus;
    for (auto _ : state) {
        const ChildRun floor = TimeChild(Sqlite3Read(), "", false);
        // Three frames finish a returning player's start-up (StartUpReturningPlayer counts them).
        const ChildRun run = TimeChild({PAWSTREET_GAME_BINARY, "--headless", "--data-dir", PlayerData().string(), "--script", "-"},
                                       "frames 3\nstate Server\n", true);
        if (run.firstLine.find("\"isReadEnd\":true") == std::string::npos) state.SkipWithError(("it said: " + run.firstLine).c_str());
        state.SetIterationTime(run.wallSeconds);
        cpus.push_back(run.cpuSeconds);
        PairedRatios().emplace_back(run.wallSeconds / floor.wallSeconds, run.cpuSeconds / std::max(floor.cpuSeconds, 1e-6));
    }
    std::sort(cpus.begin(), cpus.end());
    state.counters["child_cpu_ms"] = cpus[cpus.size() / 2] * 1e3;
}
BENCHMARK(BM_ProcessStartUpReturningPlayer)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_Sqlite3ReadOfTheSameData(benchmark::State& state) {
    std::vector<double> cpus;
    for (auto _ : state) {
        const ChildRun run = TimeChild(Sqlite3Read(), "", false);
        state.SetIterationTime(run.wallSeconds);
        cpus.push_back(run.cpuSeconds);
    }
    std::sort(cpus.begin(), cpus.end());
    state.counters["child_cpu_ms"] = cpus[cpus.size() / 2] * 1e3;
}
BENCHMARK(BM_Sqlite3ReadOfTheSameData)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void PrintPairedRatio(const char* what) {
    std::vector<std::pair<double, double>> ratios = PairedRatios();
    if (ratios.empty()) return;
    const auto median = [&](auto part) {
        std::vector<double> values;
        for (const auto& pair : ratios) values.push_back(part(pair));
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const double wall = median([](const auto& pair) { return pair.first; });
    const double cpu = median([](const auto& pair) { return pair.second; });
    std::printf("ratio %-34s wall %.2fx (median of %zu pairs)  cpu %.2fx (median of %zu pairs)\n", what, wall, ratios.size(), cpu,
                ratios.size());
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("start-up / bare read of its data", "BM_StartUpReturningPlayer",
                        "BM_BareReadOfTheSameData");
    PrintPairedRatio("process start-up / sqlite3 read");
    std::filesystem::remove_all(PlayerData());
    benchmark::Shutdown();
    return 0;
}
