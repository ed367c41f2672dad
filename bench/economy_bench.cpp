// The two hot paths of the economy: adding an amount to the gold balance, and one whole stage tap
// (spectator count, gauge, combo, sound, total, balance, floating text, daily count), no drawing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "game/economy/GoldManager.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Slider.h"

namespace {

std::vector<double> RandomAmounts() {
    std::mt19937_64 random(7);
    std::vector<double> amounts(4096);
    // Spread over every length of decimal text up to 2^64.
    for (double& amount : amounts) amount = static_cast<double>(random() >> (random() % 64));
    return amounts;
}

void BM_ConvertToSuitably(benchmark::State& state) {
    engine::Engine engine;
    RegisterGameScenes(engine);
    engine.LoadSceneNow(kMainScene);
    GoldManager& gold = *FindGameManagers(*engine.scene()).goldManager;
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
    engine::Engine engine;
    RegisterGameScenes(engine);
    engine.LoadSceneNow(kMainScene);
    GoldManager& gold = *FindGameManagers(*engine.scene()).goldManager;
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
            engine.RunFrame(1'000'000);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_StageTap);

}  // namespace

BENCHMARK_MAIN();
