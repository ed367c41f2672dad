// The missions window: the levelled missions and the daily ones, and the main screen's entry to it.
#include <string>
#include <utility>

#include "game/cats/UIManager.h"
#include "game/progress/Mission.h"
#include "game/progress/MissionButton.h"
#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

namespace {

constexpr int kMissionRows = 15;  // the longest level's list
constexpr int kDailySlots = 6;

// A row's parts from left to right: its icon, then its name over its bar with the bar's count
// beside it, then the claim button at the right end.
constexpr float kTextLeft = -370;  // where the name and the bar begin, right of the icon
constexpr float kBarWidth = 440;
constexpr float kCountWidth = 180;  // room for the largest "value/goal", between the bar and the button

// A progress bar whose third child is its "{0}/{1}" label, beside the bar's right end so that the
// bar never covers its digits.
engine::Slider& ProgressBar(engine::GameObject& parent, float y, float height) {
    engine::Slider& slider = Bar(parent, "Slider", {kTextLeft + kBarWidth / 2, y}, {kBarWidth, height}, theme::kFill);
    Label(slider.gameObject(), "Label", {kBarWidth / 2 + 10 + kCountWidth / 2, 3}, {kCountWidth, 36}, "0/0", 30);
    return slider;
}

// A row's name (or a daily mission's explanation) over its bar.
engine::Text& RowName(engine::GameObject& row, const char* name, float y, float height, std::string text = {}) {
    constexpr float kWidth = 280 - kTextLeft - 10;  // up to the claim button
    return Label(row, name, {kTextLeft + kWidth / 2, y}, {kWidth, height}, std::move(text));
}

// A claim button: its first child is the reward icon, its second the reward label. It is lower
// than the shortest row it stands in, so that the buttons of neighbouring rows never touch.
engine::Button& ClaimButton(engine::GameObject& parent, std::function<void()> claim) {
    engine::Button& button = Control(parent, "Button", {380, 0}, {200, 76}, theme::kButton, std::move(claim));
    missionbutton::SetGrey(button);  // a goal starts out not met
    Picture(button.gameObject(), "RewardIcon", {-60, 6}, {46, 46}, theme::kFishIcon);
    Label(button.gameObject(), "RewardLabel", {34, 6}, {120, 56});
    return button;
}

}  // namespace

void BuildMissions(const MainSceneRoots& roots, const GameManagers& m) {
    Mission& mission = *m.mission;
    mission.missionBG = &Hidden(Stretch(roots.popups, "MissionBG"));
    mission.missionBG->AddComponent<engine::Image>().color = {0, 0, 0, 0.533f};
    engine::GameObject& popup = Popup(roots.popups, "MissionPopup", {1000, 1600});
    mission.MissionPopup = &popup;
    m.uIManager->missionPopUp = &popup;
    mission.levelText = &Label(popup, "LevelText", {0, 730}, {800, 80});
    CloseButton(popup, [&popup, &ui = *m.uIManager] { ui.CloseFloatingPopup(&popup); });

    engine::GameObject& normal = Rect(popup, "Normal", {0, -60}, {960, 1400});
    engine::GameObject& daily = Hidden(Rect(popup, "Daily", {0, -60}, {960, 1400}));
    engine::GameObject& tabs = Rect(popup, "Tabs", {0, 640}, {960, 100});
    const auto show = [&normal, &daily](bool showDaily) {
        return [&normal, &daily, showDaily] {
            normal.SetActive(!showDaily);
            daily.SetActive(showDaily);
        };
    };
    Caption(Control(tabs, "NormalTab", {-240, 0}, {460, 90}, theme::kTab, show(false)).gameObject(), "미션");
    Caption(Control(tabs, "DailyTab", {240, 0}, {460, 90}, theme::kTab, show(true)).gameObject(), "일일 미션");
    mission.normalMissionNewIcon =
        &Hidden(Picture(*tabs.Find("NormalTab"), "NewIcon", {200, 30}, {40, 40}, theme::kNewBadge).gameObject());
    mission.dailyMissionNewIcon =
        &Hidden(Picture(*tabs.Find("DailyTab"), "NewIcon", {200, 30}, {40, 40}, theme::kNewBadge).gameObject());

    // Row p shows list position p; its icon and done mark exist from position 1 on.
    engine::GameObject& list = Rect(normal, "List", {0, 0}, {960, 1400});
    for (int p = 0; p < kMissionRows; ++p) {
        engine::GameObject& row =
            Picture(list, "Mission" + std::to_string(p), Grid::Column({0, 590}, 88).At(p), {960, 84}, theme::kListCell).gameObject();
        mission.missionList.push_back(&row);
        mission.missionName.push_back(&RowName(row, "Name", 20, 46));
        mission.missionSlider.push_back(&ProgressBar(row, -22, 24));
        mission.missionButton.push_back(&ClaimButton(row, [&mission, p] { mission.CheckMissionClear(p); }));
        if (p == 0) continue;
        mission.missionIcons.push_back(&Picture(row, "Icon", {-420, 0}, {80, 80}));
        mission.missionCompletionBG.push_back(
            &Hidden(Picture(row, "Done", {0, 0}, {960, 84}, Sprite("ui", 30)).gameObject()));
    }
    for (int i = 0; i < 5; ++i) mission.missionSprite.push_back(Sprite("missionIcon", i));

    for (int s = 0; s < kDailySlots; ++s) {
        engine::GameObject& row =
            Picture(daily, "Slot" + std::to_string(s), Grid::Column({0, 500}, 160).At(s), {960, 150}, theme::kListCell).gameObject();
        mission.dailyMissionExplain.push_back(
            &RowName(row, "Explain", 30, 50, s == 0 ? "오늘의 일일 미션 모두 완료" : ""));
        mission.dailyMissionSlider.push_back(&ProgressBar(row, -30, 30));
        mission.dailyMissionButton.push_back(&ClaimButton(row, [&mission, s] { mission.ClearDailyMission(s); }));
        if (s > 0)
            mission.dailyMissionCompletionBG.push_back(
                &Hidden(Picture(row, "Done", {0, 0}, {960, 150}, Sprite("ui", 30)).gameObject()));
    }

    // The mission entry of the main screen with its new mark, and the new-map marks (1 is the toast).
    engine::Button& open = Control(roots.popupButtons, "Mission", {0, 60}, {140, 140}, Sprite("icon", 21),
                                   [ui = m.uIManager, &mission] {
                                       ui->ActiveMission();
                                       mission.CheckMaxLevel();
                                   });
    mission.MissionNewIcon =
        &Hidden(Picture(open.gameObject(), "NewIcon", {50, 50}, {50, 50}, theme::kNewBadge).gameObject());
    engine::GameObject& mapMark =
        Hidden(Picture(roots.popupButtons, "MapNewIcon", {50, 430}, {50, 50}, theme::kNewBadge).gameObject());
    engine::Image& toastBar = NoticeBar(roots.overlay, "MapNewToast", {0, 500}, {900, 200});
    engine::GameObject& toast = Hidden(toastBar.gameObject());
    Picture(toast, "Icon", {-380, 0}, {100, 100}, Sprite("icon", 6));
    NoticeText(toastBar, {50, 0}, {760, 180});
    mission.mapNewIcon = {&mapMark, &toast};
}
