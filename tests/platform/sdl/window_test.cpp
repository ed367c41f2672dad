/*
 * Checks a hidden window's letterbox before and after a resize, then one empty frame and switching
 * text input on and off; Poll comes before the box is read again.
 */
#include "platform/sdl/Window.h"

#include "SdlTestEnv.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

TEST(WindowTest, OpensOffscreenLetterboxedAndFollowsResizes) {
    UseHeadlessSdl();
    Window window(Window::Options{540, 960, "Pawstreet test", true});
    ASSERT_NE(window.renderer(), nullptr);
    EXPECT_EQ(window.WindowBox().viewport.w, 540);
    EXPECT_FLOAT_EQ(window.WindowBox().scale, 0.5f);

    SDL_SetWindowSize(window.window(), 1000, 960);
    std::vector<InputEvent> input;
    std::vector<WindowSignal> signals;
    window.Poll(input, signals);
    const Letterbox wide = window.WindowBox();
    // Height still limits the scale to 0.5, so the canvas is 540 wide and the spare 460 pixels
    // split into 230 per side.
    EXPECT_EQ(wide.viewport.x, 230);
    // The window's centre is still the canvas's centre.
    const SDL_FPoint centre = wide.ToCanvas({500, 480});
    EXPECT_NEAR(centre.x, 540, 1);
    EXPECT_NEAR(centre.y, 960, 1);

    window.BeginFrame();
    window.Present();
    window.StartTextInput({100, 100, 600, 80});
    EXPECT_TRUE(SDL_IsTextInputActive());
    window.StopTextInput();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace sdl
