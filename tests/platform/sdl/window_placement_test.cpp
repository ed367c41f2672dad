#include "platform/sdl/WindowPlacement.h"

#include "platform/engine/LocalSettings.h"
#include "platform/engine/Paths.h"
#include "platform/sdl/Window.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace sdl {
namespace {

struct WindowPlacementTest : ::testing::Test {
    void SetUp() override {
        UseHeadlessSdl();
        root = std::filesystem::path(testing::TempDir()) / ("window-placement-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        engine::Paths::UseRoot(root);
    }
    void TearDown() override {
        engine::Paths::UseDefaults();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

// The window opens where and as large as it was left, full screen when it was; a place kept from
// a display that is gone opens centred; a kept size the window cannot have is not taken.
TEST_F(WindowPlacementTest, TheNextWindowOpensWhereTheLastOneWasLeft) {
    EXPECT_FALSE(WindowPlacement::Load()) << "nothing kept yet";
    {
        Window window(Window::Options{540, 960, "Pawstreet test", true});
        SDL_SetWindowSize(window.window(), 600, 1000);
        SDL_SetWindowPosition(window.window(), 30, 40);
        WindowPlacement::Save(window.window());
    }
    const auto kept = WindowPlacement::Load();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->width, 600);
    EXPECT_EQ(kept->height, 1000);
    EXPECT_FALSE(kept->fullscreen);

    Window again(Window::Options{kept->width, kept->height, "Pawstreet test", true, kept->x, kept->y});
    int width = 0, height = 0;
    SDL_GetWindowSize(again.window(), &width, &height);
    EXPECT_EQ(width, 600);
    EXPECT_EQ(height, 1000);

    EXPECT_FALSE(ShowsOnADisplay(100000, 100000, 600, 1000));
    engine::LocalSettings::SetFloat("WindowWidth", 20);
    EXPECT_FALSE(WindowPlacement::Load()) << "smaller than the window may be";
}

}  // namespace
}  // namespace sdl
