#include <gtest/gtest.h>

#include "game/startup/NamedBandGame.h"

namespace {

// The attendance board closes with its own button, as the back key would close it.
TEST(AttendanceBoard, ItsCloseButtonHidesTheBoardAndLeavesTheBackKeyTheQuitDialog) {
    NamedBandGame player;
    GameHarness& game = player.game;
    game.Tap("Canvas/Main/PopupButtons/Attendance");
    ASSERT_TRUE(game.Find("Canvas/Popups/AttendancePopup")->activeSelf());

    game.Tap("Canvas/Popups/AttendancePopup/CloseButton");
    EXPECT_FALSE(game.Find("Canvas/Popups/AttendancePopup")->activeSelf());
    EXPECT_FALSE(game.Find("Canvas/Popups/PopupBG")->activeSelf());

    game.driver().Key("back");
    EXPECT_TRUE(game.Find("Canvas/Overlay/GameEndPopUp")->activeSelf());
}

}  // namespace
