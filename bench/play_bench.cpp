// Headless play on the whole game: the main scene on the real embedded backend (SQLite in a temp
// dir), a returning player on the street (chat joined, saves running), one hour of game time in frames of 1/60 s, the
// auto-click skill started from its button whenever it is ready. The figure that matters is
// "real_time_multiple": hours of play per hour of wall time (the goal is at least 7,200: an hour
// in half a second), once with the data directory on disk and once on a RAM disk (/dev/shm), which
// should agree within 10%; "cpu_time_multiple" the same per hour of the process's CPU time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Ratios.h"
#include "support/HeadlessGame.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHourOfPlay = 3600;

void BM_HourOfPlay(benchmark::State& state, fs::path folder) {
    const fs::path dataDir = folder / ("pawstreet-play-bench-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    HeadlessGame(dataDir).NameTheBandAndQuit();
    {
        HeadlessGame game(dataDir);
        game.CloseTheRankingBanner();
        const std::clock_t cpuStart = std::clock();
        for (auto _ : state) game.Play(kHourOfPlay);
        const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const double played = kHourOfPlay * static_cast<double>(state.iterations());
        state.counters["real_time_multiple"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
        // The same on the process's own CPU time: what the game costs, without the waits for the
        // disk's durable writes and for a busy machine's other work.
        state.counters["cpu_time_multiple"] = played / cpuSeconds;
        state.counters["auto_clicks_per_hour"] =
            static_cast<double>(game.autoClicksStarted) / static_cast<double>(state.iterations());
    }
    fs::remove_all(dataDir);
}
BENCHMARK_CAPTURE(BM_HourOfPlay, Disk, fs::temp_directory_path())->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_HourOfPlay, RamDisk, fs::path("/dev/shm"))->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("hour of play disk / RAM disk", "BM_HourOfPlay/Disk", "BM_HourOfPlay/RamDisk");
    benchmark::Shutdown();
    return 0;
}
