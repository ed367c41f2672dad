#include "platform/sdl/WindowApp.h"

#include "game/economy/GoldManager.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/Behaviour.h"
#include "platform/sdl/VirtualDisplay.h"
#include "support/GameHarness.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Under X11, SDL connects to D-Bus (input methods, the screensaver) and by design never shuts
// the library down, which keeps one buffer of libdbus alive at exit. That is the system
// library's and not ours: the leak checker is told to pass over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace sdl {
namespace {

// What the scene hears of the window's life; kept outside the scene, which is gone at the end.
struct Heard {
    std::vector<bool> pauses;
    bool quit = false;
};
Heard gHeard;

class LifeWatch : public engine::Behaviour {
protected:
    void OnApplicationPause(bool paused) override { gHeard.pauses.push_back(paused); }
    void OnApplicationQuit() override { gHeard.quit = true; }
};

// The game in a real X11 window on a virtual display, started as the app starts it (sign-in and
// loading on the embedded backend): it takes a click, pauses while minimised, and closing the
// window ends it through the quit path, whose exit save is in the player's rows at the next start.
TEST(XvfbSmokeTest, TheGameOpensPlaysPausesAndClosesThroughTheQuitPath) {
    if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.available()) << "Xvfb did not start";
    setenv("DISPLAY", display.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    UseHeadlessSdl();  // dummy audio, software drawing
    engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
    const std::filesystem::path dataDir =
        std::filesystem::path(testing::TempDir()) / ("pawstreet-xvfb-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    gHeard = {};
    {
        GameHarness game({.dataDir = dataDir});
        const GameManagers m = FindGameManagers(game.scene());
        game.scene().CreateObject("LifeWatch").AddComponent<LifeWatch>();
        engine::Engine& engine = game.engine();
        WindowApp::Options options;
        options.fixedStep = 16'667;
        WindowApp app(engine, options);
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        const auto push = [&](SDL_Event event) {
            event.window.windowID = SDL_GetWindowID(app.window().window());
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        };
        for (int frame = 0; frame < 900 && !m.server->isReadEnd; ++frame) ASSERT_TRUE(app.Frame());
        ASSERT_TRUE(m.server->isReadEnd) << "the game did not load in 15 s of frames";
        for (int frame = 0; frame < 60; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_GT(app.renderer().targets().size(), 4u);

        // A new player is in the tutorial: a click anywhere moves its script on.
        ASSERT_TRUE(m.server->tutorialCheck);
        const int step = m.typeEffect->textNumber;
        const SDL_FPoint centre = app.window().WindowBox().ToOutput({kCanvasWidth / 2.f, kCanvasHeight / 2.f});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event click{};
            click.type = type;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = static_cast<int>(centre.x);
            click.button.y = static_cast<int>(centre.y);
            push(click);
        }
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_GT(m.typeEffect->textNumber, step);

        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = SDL_WINDOWEVENT_MINIMIZED;
        push(window);
        ASSERT_TRUE(app.Frame());
        EXPECT_TRUE(engine.paused());
        window.window.event = SDL_WINDOWEVENT_RESTORED;
        push(window);
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_FALSE(engine.paused());
        EXPECT_EQ(gHeard.pauses, (std::vector<bool>{true, false}));

        m.goldManager->goldStorageList = {4321};  // only the exit save can store this
        window.window.event = SDL_WINDOWEVENT_CLOSE;
        push(window);
        EXPECT_FALSE(app.Frame());
        EXPECT_TRUE(gHeard.quit);
        EXPECT_TRUE(engine.hasQuit());
    }
    {
        GameHarness next({.dataDir = dataDir});
        next.Frames(5);  // signed in again
        EXPECT_EQ(next.host()->backend().DumpMyRows()["item"]["goldStorageArray"], nlohmann::json::array({4321}));
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace sdl
