// The game in its window on a virtual X display (Xvfb), as a returning player sees it: the CPU the
// idle main screen takes at 60 frames a second, the frame times, and the memory the process
// holds once every screen has been shown, and the time from the title to the running game.
// Figures, not pass/fail: the goals are <= 5% of one core (Xvfb excluded), p99 frame < 16.7 ms,
// < 200 MB resident and < 100 ms from the title to the running game.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "headless/HeadlessGameRun.h"
#include "platform/driver/Driver.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/host/PlatformHost.h"
#include "platform/sdl/PointerHits.h"
#include "platform/sdl/VirtualDisplay.h"
#include "platform/sdl/WindowApp.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path kData = PAWSTREET_SOURCE_DATA_DIR;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key + ":", 0) != 0) continue;
        std::istringstream fields(line.substr(key.size() + 1));
        double kilobytes = 0;
        fields >> kilobytes;
        return kilobytes / 1024;
    }
    return 0;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// The game as `pawstreet` runs it in a window, on a returning player's data: a first session,
// headless, names the band (scripts/new-band.script); the window then starts with the logo.
class GameWindow {
public:
    GameWindow() {
        if (!display_.available()) throw std::runtime_error("Xvfb did not start (scripts/install-deps.sh installs it)");
        setenv("DISPLAY", display_.display().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // mixed as for a sound card, heard by nobody
        char pattern[] = "/tmp/pawstreet-window-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a data directory");
        dataDir_ = pattern;
        engine::Resources::SetRoot(kData / "text");
        NameTheBand();

        engine::Paths::UseRoot(dataDir_);
        engine::Random::InitState(1);
        engine::DeviceClock::UseReal();
        std::vector<std::string> errors;
        host_ = platform::PlatformHost::Create({.shippedData = kData, .deterministic = false}, errors);
        if (!host_) throw std::runtime_error("the embedded backend did not start: " + (errors.empty() ? "" : errors.front()));
        engine_ = std::make_unique<engine::Engine>();
        host_->Attach(*engine_);
        RegisterGameScenes(*engine_, host_->services());
        engine_->LoadSceneNow(kLogoScene);
        app_ = std::make_unique<sdl::WindowApp>(*engine_, sdl::WindowApp::Options{});
        driver_ = std::make_unique<driver::Driver>(*engine_, 16'667);

        // Through the logo (its own timing), then from the title to the running game, then past
        // the top-rankers intro.
        if (!PlayUntil([&] { return Server() != nullptr; }, 30)) throw std::runtime_error("the logo did not end in 30 s");
        const auto titleShown = Clock::now();
        const bool loaded = PlayUntil([&] { return Server()->isReadEnd; }, 30);
        if (!loaded) throw std::runtime_error("the game did not finish loading in 30 s");
        titleToReadyMs_ = std::chrono::duration<double, std::milli>(Clock::now() - titleShown).count();
        // The intro and the reward for the time away come one after the other, as replies arrive.
        for (int round = 0; round < 10; ++round) {
            for (const char* dismiss : {"Canvas/Popups/IntroRanking/CloseButton", "Canvas/Popups/OffLineRewardPopUp/NormalButton"})
                if (Shown(dismiss)) driver_->Tap(dismiss);
            Play(0.5);
        }
        for (const char* cover : {"Canvas/Title", "TutorialCanvas", "Canvas/Popups/PopupBG"})
            if (Shown(cover)) throw std::runtime_error(std::string(cover) + " is still over the main screen");
    }

    ~GameWindow() {
        driver_.reset();
        app_.reset();
        engine_.reset();
        host_.reset();
        engine::Paths::UseDefaults();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Plays in real time, paced as the window paces itself; each frame's work (events, the
    // engine's frame, sound, drawing, presenting: everything but the wait) goes to `work`.
    void Play(double seconds, std::vector<double>* work = nullptr) {
        PlayUntil([] { return false; }, seconds, work);
    }

    bool Shown(const char* path) {
        const engine::GameObject* object = engine_->scene()->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    void Tap(const char* path) { driver_->Tap(path); }
    void Key(const char* key) { driver_->Key(key); }
    const sdl::VirtualDisplay& display() const { return display_; }
    double titleToReadyMs() const { return titleToReadyMs_; }
    std::string RendererName() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(app_->window().renderer(), &info);
        return info.name != nullptr ? info.name : "";
    }

private:
    ::Server* Server() {
        return engine_->scene() != nullptr ? FindGameManagers(*engine_->scene()).server : nullptr;
    }

    template <class Done>
    bool PlayUntil(Done done, double seconds, std::vector<double>* work = nullptr) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (done()) return true;
            const auto start = Clock::now();
            if (!app_->Frame()) throw std::runtime_error("the game quit");
            if (work != nullptr) work->push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            app_->WaitForNextFrame();
        }
        return done();
    }

    void NameTheBand() {
        {
            headless::HeadlessGameRun run(
                {.headless = {.dataDir = dataDir_, .seed = 1, .clockStart = engine::DeviceClock::RealNow()}, .shippedData = kData});
            // The script clicks as a player would, hit-tested on the window's own drawing.
            sdl::PointerHits pointer;
            run.driver().UsePointer([&pointer](engine::Scene& scene, engine::Vector2 at) { return pointer.ControlAt(scene, at); });
            std::ifstream script(kData.parent_path() / "scripts" / "new-band.script");
            std::ostringstream out, errorText;
            if (!script || run.driver().RunScript(script, out, errorText) != 0)
                throw std::runtime_error("scripts/new-band.script failed: " + errorText.str());
        }
        engine::Paths::UseDefaults();
    }

    sdl::VirtualDisplay display_;
    std::filesystem::path dataDir_;
    double titleToReadyMs_ = 0;
    std::unique_ptr<platform::PlatformHost> host_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<sdl::WindowApp> app_;
    std::unique_ptr<driver::Driver> driver_;
};

std::unique_ptr<GameWindow> gWindow;

GameWindow* Window(benchmark::State& state) {
    if (!gWindow) {
        try {
            gWindow = std::make_unique<GameWindow>();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "window_bench: %s\n", error.what());
            state.SkipWithError(error.what());
            return nullptr;
        }
    }
    return gWindow.get();
}

// From the first frame of the Main scene (the title up) to Server.isReadEnd, paced at 60 fps as
// the window paces itself; the goal is under 100 ms.
void BM_WindowTitleToReady(benchmark::State& state) {
    GameWindow* window = Window(state);
    if (window == nullptr) return;
    for (auto _ : state) state.SetIterationTime(window->titleToReadyMs() / 1000);
    state.counters["title_to_ready_ms"] = window->titleToReadyMs();
}
BENCHMARK(BM_WindowTitleToReady)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten seconds of the main screen left alone: the band plays, spectators walk, the gauge drains.
// At 60 frames a second, and at the battery saver's 30, in the same run.
void BM_WindowIdleMainScreen(benchmark::State& state) {
    GameWindow* window = Window(state);
    if (window == nullptr) return;
    engine::LocalSettings::SetString("FrameRate", state.range(0) == 30 ? "30" : "60");
    for (auto _ : state) {
        window->Play(2.0);  // settle: first pictures drawn, caches warm
        std::vector<double> work;
        const double cpuBefore = ProcessCpuSeconds();
        const double serverBefore = window->display().CpuSeconds();
        const auto start = Clock::now();
        window->Play(10.0, &work);
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ProcessCpuSeconds() - cpuBefore;
        const double server = window->display().CpuSeconds() - serverBefore;
        double total = 0;
        for (double ms : work) total += ms;
        state.SetIterationTime(total / 1000 / static_cast<double>(work.size()));
        state.SetLabel(window->RendererName());
        state.counters["cpu_percent_of_core"] = 100 * cpu / wall;
        state.counters["xvfb_cpu_percent_of_core"] = 100 * server / wall;
        state.counters["frames_per_second"] = static_cast<double>(work.size()) / wall;
        state.counters["frame_p50_ms"] = Percentile(work, 0.50);
        state.counters["frame_p99_ms"] = Percentile(work, 0.99);
        state.counters["frame_max_ms"] = Percentile(work, 1.0);
    }
}
BENCHMARK(BM_WindowIdleMainScreen)->Arg(60)->Arg(30)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Every bottom-menu panel and every popup a main-screen button opens, shown for a while each;
// the figure is what the process holds afterwards.
void BM_WindowEveryScreen(benchmark::State& state) {
    GameWindow* window = Window(state);
    if (window == nullptr) return;
    // The bottom menu switches from panel to panel; the back key closes the last one and each
    // popup, as Escape does for a player, and at last brings up the quit dialog.
    const std::vector<const char*> panels = {"Canvas/Menu/Bar/WaitingRoom", "Canvas/Menu/Bar/BuskingTool",
                                             "Canvas/Menu/Bar/Manager", "Canvas/Menu/Bar/WorldTour", "Canvas/Menu/Bar/Shop"};
    const std::vector<const char*> popups = {
        "Canvas/Main/PopupButtons/Map",     "Canvas/Main/PopupButtons/Attendance", "Canvas/Main/PopupButtons/Ranking",
        "Canvas/Main/PopupButtons/Setting", "Canvas/Main/PopupButtons/Mission",    "Canvas/Main/PlayTime",
        "Canvas/Main/Skills/Fever",         "Canvas/Main/Skills/AutoClick"};
    for (auto _ : state) {
        try {
            for (const char* panel : panels) {
                window->Tap(panel);
                window->Play(1.0);
            }
            window->Key("back");
            window->Play(1.0);
            for (const char* popup : popups) {
                window->Tap(popup);
                window->Play(1.0);
                window->Key("back");
                window->Play(0.5);
            }
            window->Key("back");
            window->Play(1.0);
            window->Tap("Canvas/Overlay/GameEndPopUp/CancelButton");
            window->Play(0.5);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
        state.counters["resident_mb"] = StatusMegabytes("VmRSS");
        state.counters["peak_resident_mb"] = StatusMegabytes("VmHWM");
    }
}
BENCHMARK(BM_WindowEveryScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    gWindow.reset();  // the window and the display close before the library's statics go
    benchmark::Shutdown();
    return 0;
}
