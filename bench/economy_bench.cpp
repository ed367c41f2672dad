// The two hot paths of the economy: adding an amount to the gold balance, and one whole stage tap
// (spectator count, gauge, combo, sound, total, balance, floating text, daily count), no drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Slider.h"
#include "support/ShippedCharts.h"

namespace {

constexpr engine::Micros kFrame = 16'667;

// The main scene of a first-day player after loading: every chart in place and every manager
// started in the loader's order, so each step of a tap reads the data it reads in play. The
// backend is the scene's offline client; nothing here waits on it.
class RunningGame {
public:
    RunningGame() {
        RegisterGameScenes(engine_);
        engine_.LoadSceneNow(kMainScene);
        m = FindGameManagers(*engine_.scene());
        Server& server = *m.server;
        LoadShippedCharts(server);
        m.upgradeManager->mikeLevels = {1};
        m.upgradeManager->stageLevels = {1};
        m.upgradeManager->donationBoxLevels = {1};
        m.mission->dailyMissionClear = {0, 0, 0, 0, 0, 0};
        m.goldManager->GoldManagerStart();
        m.goldManager->goldStorageList = {300};
        server.aCount = 1;
        server.ReduceCount();  // the last reply of the start-up: the managers start
        if (!server.isReadEnd) {
            std::cerr << "the game did not finish loading\n";
            std::abort();
        }
        RunFrame();
    }

    void RunFrame() { engine_.RunFrame(kFrame); }

    GameManagers m;

private:
    engine::Engine engine_;
};

std::vector<double> RandomAmounts() {
    std::mt19937_64 random(7);
    std::vector<double> amounts(4096);
    // Spread over every length of decimal text up to 2^64.
    for (double& amount : amounts) amount = static_cast<double>(random() >> (random() % 64));
    return amounts;
}

void BM_ConvertToSuitably(benchmark::State& state) {
    RunningGame game;
    GoldManager& gold = *game.m.goldManager;
    const std::vector<double> amounts = RandomAmounts();
    size_t i = 0;
    for (auto _ : state) {
        if (gold.goldStorageList.size() > 6) gold.goldStorageList = {300};
        gold.ConvertToSuitably(amounts[i++ & 4095]);
        benchmark::DoNotOptimize(gold.goldStorageList.data());
    }
}
BENCHMARK(BM_ConvertToSuitably);

void BM_StageTap(benchmark::State& state) {
    RunningGame game;
    GoldManager& gold = *game.m.goldManager;
    gold.goldStorageList = {300};
    gold.goldPerClick = 1234;
    int taps = 0;
    for (auto _ : state) {
        gold.ClickAddGoldPerClick();
        // Keep the gauge climbing at level 1 and let the floating-text routines finish now and then,
        // as frames would.
        if (++taps % 40 == 0) {
            state.PauseTiming();
            gold.donationBoxSlider->SetValue(0);
            game.RunFrame();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StageTap);

}  // namespace

BENCHMARK_MAIN();
