// The seven-day attendance board and the main screen's entry to it.
#include <string>

#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"

using namespace scenekit;

namespace {

constexpr int kAttendanceDays = 7;

// What each day of the board pays: fish, except a premium box on day 3, an equipment box on day 4
// and a cat on day 7.
const engine::SpriteId kAttendanceRewardIcons[kAttendanceDays] = {
    theme::kFishIcon, theme::kFishIcon, {"box", 1}, {"box", 2}, theme::kFishIcon, theme::kFishIcon, {"box", 1}};

}  // namespace

void BuildAttendance(const MainSceneRoots& roots, Server& server, UIManager& ui) {
    engine::GameObject& board = Popup(roots.popups, "AttendancePopup", {960, 1300});
    server.AttendancePopup = &board;
    for (int i = 0; i < kAttendanceDays; ++i) {
        const engine::Vector2 at = Grid{{-300, 400}, {300, 330}, 3}.At(i);
        engine::GameObject& day =
            Picture(board, "Day" + std::to_string(i + 1), at, {280, 300}, theme::kCard).gameObject();
        server.attendanceRewardTexts.push_back(&Label(day, "Reward", {0, -100}, {260, 60}));
        server.attendanceRewardTexts.back()->color = theme::kInk;
        Label(day, "DayLabel", {0, 110}, {260, 60}, std::to_string(i + 1) + "일째", theme::kBodyFont).color = theme::kInk;
        if (i < kAttendanceDays - 1)  // the last day shows its cat instead
            Picture(day, "Icon", {0, 10}, {130, 130}, kAttendanceRewardIcons[i]);
        // Today's frame runs round the card's edge, clear of its words.
        engine::Image& outline = Picture(day, "Outline", {0, 0}, {290, 310}, Sprite("ui", 31));
        outline.SetEnabled(false);
        server.outLine.push_back(&outline);
        // A day's cover shows once it is claimed; its first child is the stamp.
        engine::GameObject& cover = Picture(day, "Cover", {0, 0}, {280, 300}, Sprite("ui", 19)).gameObject();
        Hidden(Picture(cover, "Stamp", {0, 0}, {200, 200}, Sprite("ui", 20)).gameObject());
        server.disabledImage.push_back(&cover);
    }
    // The cat stands where the other days show their reward, clear of the day's name above it.
    server.eventCat = &Picture(*board.Find("Day7"), "EventCat", {0, 10}, {130, 130}, Sprite("cat", 0)).gameObject();
    engine::Button& claim = TextButton(board, "ClaimButton", {-200, -520}, {340, 120}, "받기",
                                    [&server] { server.CheckNormalAttendance(); });
    engine::Button& adClaim = TextButton(board, "AdClaimButton", {200, -520}, {340, 120}, "광고 보고 2배",
                                      [&server] { server.CheckAdAttendance(); }, theme::kVideoIcon);
    ui.attendanceLeftButton = claim.gameObject().GetComponent<engine::Image>();
    ui.attendanceRightButton = adClaim.gameObject().GetComponent<engine::Image>();
    ui.attendanceRightButton_Icon = adClaim.gameObject().Find("Icon")->GetComponent<engine::Image>();
    CloseButton(board, [&board, &ui] { ui.CloseFloatingPopup(&board); });

    engine::Button& open = Control(roots.popupButtons, "Attendance", {0, 220}, {140, 140}, Sprite("icon", 9),
                                   [&ui] { ui.ActiveAttendance(); });
    ui.AttendanceNewIcon =
        &Hidden(Picture(open.gameObject(), "NewIcon", {50, 50}, {50, 50}, theme::kNewBadge).gameObject());
}
