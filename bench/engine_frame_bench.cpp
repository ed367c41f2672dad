// The engine's own cost per frame, with no game on top: the budget is 20 us for a scene of 1,000
// objects, 200 routines asleep on their waits and 50 repeating invocations; and the cost of one
// frame of the game's main scene for a late-game player.
#include <benchmark/benchmark.h>

#include <sstream>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/cats/CatCaching.h"
#include "platform/driver/Headless.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "support/HeadlessGame.h"

namespace {

constexpr engine::Micros kStep = 16'667;

// A spectator-like walker: moves a little every frame.
struct Walker : engine::Behaviour {
    float speed = 70;
    void Update() override { gameObject().transform.localPosition.x += engine::Time::deltaTime() * speed; }
};

// A routine that sleeps for a while, does a step, and sleeps again (retries, timers, spectators).
engine::Routine Sleeper(float seconds, int* steps) {
    for (;;) {
        co_await engine::Wait(seconds);
        ++*steps;
    }
}

struct Owner : engine::Behaviour {};

void BuildBusyScene(engine::Scene& scene) {
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    int made = 1;
    for (int panel = 0; made < 1000; ++panel) {
        auto& group = canvas.CreateChild("Panel" + std::to_string(panel));
        ++made;
        for (int i = 0; i < 99 && made < 1000; ++i, ++made) {
            auto& obj = group.CreateChild("Item" + std::to_string(i));
            obj.AddComponent<engine::Image>();
            if (i % 10 == 0) obj.AddComponent<engine::Text>().text = "라벨";
            if (i % 20 == 0) obj.AddComponent<Walker>();
        }
    }
    scene.CreateObject("Managers").AddComponent<Owner>();
}

void BM_EngineFrame(benchmark::State& state) {
    driver::PrepareHeadless({});
    engine::Engine engine;
    engine.RegisterScene(0, "Busy", BuildBusyScene);
    engine.LoadSceneNow(0);
    engine.RunFrame(kStep);  // Starts done

    auto* owner = engine.scene()->Find("Managers")->GetComponent<Owner>();
    int steps = 0, fired = 0;
    engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i)
        owner->StartRoutine("Sleeper" + std::to_string(i), Sleeper(engine::Random::Range(5.0f, 60.0f), &steps));
    for (int i = 0; i < 50; ++i)
        owner->InvokeRepeating("Repeat" + std::to_string(i), engine::Random::Range(0.0f, 1.0f),
                               engine::Random::Range(0.5f, 10.0f), [&fired] { ++fired; });

    for (auto _ : state) engine.RunFrame(kStep);
    benchmark::DoNotOptimize(steps);
    benchmark::DoNotOptimize(fired);
    state.counters["routines"] = engine.scene()->scheduler().routineCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

// One frame of the game itself: the main scene of a late-game player (see LateGameRows) on the
// street, past the start-up, on the embedded backend, as a headless run steps it.
void BM_MainSceneFrameLateGame(benchmark::State& state) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("pawstreet-frame-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    HeadlessGame(dataDir).NameTheBandAndQuit();
    HeadlessGame(dataDir).BecomeLateGamePlayerAndQuit();
    {
        HeadlessGame game(dataDir);
        game.CloseTheRankingBanner();
        for (auto _ : state) game.engine().RunFrame(kStep);
        state.counters["cats"] = static_cast<double>(game.managers().catCaching->holdingCat.size());
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_MainSceneFrameLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
