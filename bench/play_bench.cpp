// Headless play on the whole game: the main scene on the real embedded backend (SQLite in a temp
// dir), a returning player on the street (chat joined, saves running), one hour of game time in frames of 1/60 s, the
// auto-click skill started from its button whenever it is ready. The figure that matters is
// "real_time_multiple": hours of play per hour of wall time (the budget is at least 1000);
// "cpu_time_multiple" the same per hour of the process's CPU time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/CatManager.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/driver/Driver.h"
#include "platform/driver/Headless.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Resources.h"
#include "platform/host/PlatformHost.h"

namespace {

namespace fs = std::filesystem;

constexpr double kHourOfPlay = 3600;
constexpr engine::Micros kStep = 16'667;

// The game as the headless command runs it, past its start-up, with the band named.
class HeadlessGame {
public:
    explicit HeadlessGame(const fs::path& dataDir) {
        driver::PrepareHeadless({dataDir, 1, kStep, 1'735'689'600'000'000});
        engine::Resources::SetRoot(fs::path(PAWSTREET_SOURCE_DATA_DIR) / "text");
        engine_ = std::make_unique<engine::Engine>();
        std::vector<std::string> errors;
        host_ = platform::PlatformHost::Create({.shippedData = PAWSTREET_SOURCE_DATA_DIR}, errors);
        if (!host_) Fail("the embedded backend did not start: " + (errors.empty() ? "" : errors.front()));
        host_->Attach(*engine_);
        RegisterGameScenes(*engine_, host_->services());
        engine_->LoadSceneNow(kMainScene);
        driver_ = std::make_unique<driver::Driver>(*engine_, kStep);
        host_->RegisterDriverCommands(*driver_);
        m_ = FindGameManagers(*engine_->scene());

        for (int second = 0; second < 30 && !m_.server->isReadEnd; ++second) driver_->Wait(1);
        if (!m_.server->isReadEnd) Fail("the start-up did not finish");
    }
    ~HeadlessGame() {
        driver_.reset();
        engine_.reset();
        host_.reset();
        engine::Paths::UseDefaults();
    }

    // The first run of a new player ends once the band has its name, so that the next run starts
    // as a returning player's: no tutorial, the chat joined, the ranking banner to close.
    void NameTheBandAndQuit() {
        if (!host_->backend().CreateNickname("벤치냥").IsSuccess()) Fail("the band name was refused");
        driver_->Quit();
    }

    void CloseTheRankingBanner() {
        driver_->Tap("Canvas/Popups/IntroRanking/CloseButton");
        driver_->Wait(1);
    }

    // Plays `seconds` of game time a second at a time, starting the auto-click whenever it is ready.
    void Play(double seconds) {
        for (double played = 0; played < seconds; played += 1) {
            if (m_.catManager->eAutoClickState == CatManager::EAutoClickState::Ready) {
                driver_->Tap("Canvas/Main/Skills/AutoClick");
                driver_->Tap("Canvas/Popups/RemainingTimePopup/StartButton");
                ++autoClicksStarted;
            }
            driver_->Wait(1);
        }
    }

    int autoClicksStarted = 0;

private:
    [[noreturn]] static void Fail(const std::string& why) {
        std::fprintf(stderr, "play_bench: %s\n", why.c_str());
        std::exit(1);
    }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<platform::PlatformHost> host_;
    std::unique_ptr<driver::Driver> driver_;
    GameManagers m_;
};

void BM_HourOfPlay(benchmark::State& state) {
    const fs::path dataDir = fs::temp_directory_path() / ("pawstreet-play-bench-" + std::to_string(::getpid()));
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
BENCHMARK(BM_HourOfPlay)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
