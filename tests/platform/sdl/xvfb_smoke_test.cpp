#include "platform/sdl/WindowApp.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/RectLayout.h"
#include "platform/sdl/VirtualDisplay.h"
#include "GameOnScreen.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

// The game in a real X11 window on a virtual display: it starts, takes a click, pauses while
// minimised, and closing the window ends it through the quit path.
TEST(XvfbSmokeTest, TheGameOpensPlaysPausesAndClosesThroughTheQuitPath) {
    if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.available()) << "Xvfb did not start";
    setenv("DISPLAY", display.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    UseHeadlessSdl();  // dummy audio, software drawing

    GameOnScreen g;
    g.FinishLoading();
    g.game.scene().CreateObject("LifeWatch").AddComponent<LifeWatch>();
    gHeard = {};
    engine::Engine& engine = g.game.engine();
    {
        WindowApp::Options options;
        options.fixedStep = 16'667;
        WindowApp app(engine, options);
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        const auto push = [&](SDL_Event event) {
            event.window.windowID = SDL_GetWindowID(app.window().window());
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        };
        for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_GT(app.renderer().targets().size(), 4u);

        // A click on the settings button opens the settings.
        const engine::Rect button = engine::CanvasRect(*g.game.Find("Canvas/Main/PopupButtons/Setting"));
        const SDL_FPoint at = app.window().WindowBox().ToOutput({button.center().x, kCanvasHeight - button.center().y});
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event click{};
            click.type = type;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = static_cast<int>(at.x);
            click.button.y = static_cast<int>(at.y);
            push(click);
        }
        for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(app.Frame());
        EXPECT_TRUE(g.Shown("Canvas/Popups/SettingPopup"));

        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = SDL_WINDOWEVENT_MINIMIZED;
        push(window);
        ASSERT_TRUE(app.Frame());
        EXPECT_TRUE(engine.paused());
        window.window.event = SDL_WINDOWEVENT_RESTORED;
        push(window);
        ASSERT_TRUE(app.Frame());
        EXPECT_FALSE(engine.paused());
        EXPECT_EQ(gHeard.pauses, (std::vector<bool>{true, false}));

        window.window.event = SDL_WINDOWEVENT_CLOSE;
        push(window);
        EXPECT_FALSE(app.Frame());
    }
    EXPECT_TRUE(gHeard.quit);
    EXPECT_TRUE(engine.hasQuit());
}

}  // namespace
}  // namespace sdl
