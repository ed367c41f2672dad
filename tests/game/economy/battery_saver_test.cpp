#include "game/economy/BatterySaver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/LocalSettings.h"
#include "platform/engine/Toggle.h"
#include "support/GameHarness.h"

namespace {

// The options screen's switch sets the frame rate the window holds, and shows it again at the
// next start.
TEST(BatterySaver, TheSwitchKeepsTheFrameRateAcrossARestart) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("battery-saver-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        GameHarness game({.dataDir = dir});
        ASSERT_TRUE(game.FinishStartUp());
        EXPECT_EQ(engine::LocalSettings::GetString("FrameRate", "60"), "60");
        game.Tap("Canvas/Main/PopupButtons/Setting");
        game.Tap("Canvas/Popups/SettingPopup/BatterySaverToggle");
        EXPECT_EQ(engine::LocalSettings::GetString("FrameRate"), "30");
    }
    GameHarness again({.dataDir = dir});
    again.Frames(2);
    EXPECT_TRUE(again.Find("@BatterySaver.batterySaverToggle")->GetComponent<engine::Toggle>()->isOn());
    std::filesystem::remove_all(dir);
}

}  // namespace
