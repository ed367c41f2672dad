#include <algorithm>
#include <string>

#include "game/cats/ShowWhileActive.h"
#include "game/cats/UIManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/progress/MissionButton.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

namespace {

constexpr int kMissionRows = 15;  // the longest level's list
constexpr int kDailySlots = 6;
constexpr int kCutScenes = 9;  // maps 2 to 10
constexpr int kCutPictures = 4;

// A progress bar whose third child is its "{0}/{1}" label.
engine::Slider& ProgressBar(engine::GameObject& parent, engine::Vector2 position, engine::Vector2 size) {
    engine::Slider& slider = Bar(parent, "Slider", position, size, theme::kFill);
    // Taller than a thin bar, so that its digits have their full line height.
    Label(slider.gameObject(), "Label", {0, 0}, {size.x, std::max(size.y, 40.0f)}, "0/0", 30);
    return slider;
}

// A claim button: its first child is the reward icon, its second the reward label.
engine::Button& ClaimButton(engine::GameObject& parent, std::function<void()> claim) {
    engine::Button& button = Control(parent, "Button", {380, 0}, {200, 90}, theme::kButton, std::move(claim));
    missionbutton::SetGrey(button);  // a goal starts out not met
    Picture(button.gameObject(), "RewardIcon", {-60, 8}, {50, 50}, theme::kFishIcon);
    Label(button.gameObject(), "RewardLabel", {34, 8}, {120, 60});
    return button;
}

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
        mission.missionName.push_back(&Label(row, "Name", {-60, 18}, {600, 48}));
        mission.missionSlider.push_back(&ProgressBar(row, {-60, -22}, {600, 30}));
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
            &Label(row, "Explain", {-60, 30}, {600, 50}, s == 0 ? "오늘의 일일 미션 모두 완료" : ""));
        mission.dailyMissionSlider.push_back(&ProgressBar(row, {-60, -30}, {600, 30}));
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

void BuildTutorial(const MainSceneRoots& roots, const GameManagers& m) {
    Tutorial& tutorial = *m.tutorial;
    TypeEffect& script = *m.typeEffect;
    engine::GameObject& canvas = roots.tutorialCanvas;
    tutorial.canvas = &canvas;
    tutorial.graphicRaycasters = {roots.canvas.GetComponent<engine::GraphicRaycaster>()};
    // The street keeps its own receiver: while the script switches the UI's off, only the stage
    // can be tapped for gold.
    engine::GameObject& stageTap = *m.goldManager->backGroundGoldClick;
    // It is drawn beneath the street's figures, so a tap on a cat or a bubble reaches that
    // figure's button, and the bare street takes the rest.
    engine::Canvas& stageCanvas = stageTap.AddComponent<engine::Canvas>();
    stageCanvas.overrideSorting = true;
    stageCanvas.sortingLayerName = "Default";
    stageCanvas.sortingOrder = -1;
    stageTap.AddComponent<engine::GraphicRaycaster>();
    // The busking-tool menu's donation-box tabs, off while the player is led to the mic or stage.
    for (std::size_t tab : {4u, 5u})
        if (tab < m.upgradeManager->buskingToolButton.size())
            tutorial.donationBoxButtons.push_back(m.upgradeManager->buskingToolButton[tab]);

    // The dark backdrop is the tutorial screen's tap: it advances the script (unless a step waits
    // for a control). The steps that hand the game to the player hide it, so their taps reach
    // the game below.
    tutorial.backGroundImage = &Stretch(canvas, "TapArea");
    tutorial.backGroundImage->AddComponent<engine::Image>().color = {0, 0, 0, 0.6f};
    engine::Button& screen = tutorial.backGroundImage->AddComponent<engine::Button>();
    screen.onClick.AddListener([&script] { script.NextText(); });
    m.rating->BGButton = &screen;
    // The highlights only show: a press on one goes to what lies beneath, but for the one that
    // stands for the busking-tool menu button (below).
    for (int i = 0; i < 2; ++i) {
        engine::Image& mask = Picture(canvas, "SpriteMask" + std::to_string(i), {0, 0}, {400, 200}, Sprite("ui", 31));
        mask.raycastTarget = false;
        tutorial.spriteMask.push_back(&Hidden(mask.gameObject()));
    }
    // Where the steps point: the hand, and where they show them the highlight and the mask
    // button, follow these controls on screen.
    const std::string tools = "Canvas/Menu/Panels/BuskingTools/";
    for (auto [step, path] : {std::pair{12, tools + "ScrollView/Microphones/Item0/UpgradeButton"},
                              {17, std::string("Canvas/Menu/Bar/BuskingTool")}, {18, tools + "Tabs/Tab2"},
                              {19, tools + "ScrollView/Stages/Item0/UpgradeButton"},
                              {22, std::string("Canvas/Menu/Bar/Shop")},
                              {26, std::string("Canvas/Overlay/SelectPlace/ConfirmButton")}})
        tutorial.stepControls[step] = roots.scene.Find(path);
    tutorial.stepControls[24] = script.normalBox;
    // While step 12 waits, the highlight over the busking-tool menu button is that button.
    Tutorial::Cover(tutorial.spriteMask[1], tutorial.StepControl(17));
    tutorial.spriteMask[1]->GetComponent<engine::Image>()->raycastTarget = true;
    tutorial.spriteMask[1]->AddComponent<engine::Button>().onClick.AddListener([&script] {
        if (script.textNumber == 12) script.NextText1();
    });
    // The white cover hides the tool rows below the first while the script waits on it; its steps
    // place it from this spot, which lies under the first row of the tool lists.
    engine::GameObject& coverSpot = Rect(canvas, "WhiteCoverSpot", {0, -100}, {1080, 400});
    tutorial.whiteImage = &Hidden(Picture(coverSpot, "WhiteImage", {0, 0}, {1080, 400}).gameObject());

    // The speech bubble, its speaker and line.
    // What the script shows lets taps through to the backdrop.
    // The speaker stands behind the bubble's corner and comes and goes with it, so that it covers
    // neither the line nor a window the script opens without the bubble (the band name's).
    tutorial.chatCatImage = &Picture(canvas, "ChatCatImage", {-350, -180}, {300, 300}, Sprite("cat", 0));
    tutorial.chatCatImage->raycastTarget = false;
    tutorial.chatCatSprites = {Sprite("manager", 0), Sprite("cat", 0)};
    engine::Image& bubbleImage = Picture(canvas, "Chat", {0, -500}, {1000, 420}, Sprite("ui", 32));
    bubbleImage.raycastTarget = false;
    engine::GameObject& bubble = bubbleImage.gameObject();
    bubble.AddComponent<ShowWhileActive>().shown = &tutorial.chatCatImage->gameObject();
    tutorial.chat = &bubble;
    script.TitleText = &Label(bubble, "Title", {-250, 150}, {400, 70});
    // Until the first tap runs the script, the bubble says how to go on.
    script.chatText = &Label(bubble, "Text", {0, -20}, {900, 260}, "화면을 터치하면 이야기가 시작된다냥!");

    engine::Image& noticeImage = NoticeBar(canvas, "Notification", {0, 600}, {1000, 160});
    noticeImage.raycastTarget = false;
    engine::GameObject& notice = Hidden(noticeImage.gameObject());
    tutorial.notificationPopUp = &notice;
    script.notificationText = &NoticeText(noticeImage, {0, 0}, {960, 140});

    // The gold-collection bar; its fourth child is its label.
    engine::GameObject& bar = Hidden(Rect(canvas, "Slider", {0, 300}, {800, 60}));
    auto& slider = bar.AddComponent<engine::Slider>();
    engine::Image& background = Picture(bar, "Background", {0, 0}, {800, 60}, theme::kTrack);
    engine::GameObject& fillArea = Rect(bar, "FillArea", {0, 0}, {800, 60});
    engine::Image& fill = SliderFill(fillArea, theme::kFill);
    slider.fillRect = &fill.gameObject();
    engine::Image& handle = Picture(bar, "Handle", {0, 0}, {40, 60}, theme::kGoldIcon);
    // The bar is only shown: taps meant for the stage beneath go through it.
    for (engine::Image* part : {&background, &fill, &handle}) part->raycastTarget = false;
    Label(bar, "Label", {0, 60}, {800, 60});
    tutorial.slider = &slider;

    tutorial.maskButton =
        &Hidden(Control(canvas, "MaskButton", {0, -880}, {1080, 150}, {}, [&script] {
                      // Over the whole menu bar while the script waits on its busking-tool or
                      // shop button (any press there goes on), then over the normal box.
                      const int step = script.textNumber;
                      if (step == 18 || step == 23 || step == 25) script.NextText1();
                  }).gameObject());
    tutorial.maskButton->GetComponent<engine::Image>()->color = engine::Color::Clear();
    // The pointing hand, over everything of the tutorial's screen; the steps put its fingertip on
    // the control they are about.
    engine::Image& hand = Picture(canvas, "Arrow", {0, 0}, {80, 125}, Sprite("ui", 33));
    hand.raycastTarget = false;
    tutorial.arrow = &Hidden(hand.gameObject());

    auto& voice = canvas.AddComponent<engine::AudioSource>();
    voice.clip = "sfx/chat";
    script.chatSound = &voice;
    script.tutorial = &tutorial;
    engine::GameObject& hints = Rect(roots.main, "SkillChats", {-250, 420}, {300, 360});
    for (int i = 0; i < 2; ++i)
        script.SkillChats.push_back(
            &Hidden(Picture(hints, "SkillChat" + std::to_string(i), Grid::Column({0, 90}, 180).At(i), {260, 120}, Sprite("ui", 32))
                        .gameObject()));
}

void BuildCutScenes(const MainSceneRoots& roots, const GameManagers& m) {
    CutScene& cutScene = *m.cutScene;
    // The picture's grandparent is the popup.
    engine::GameObject& popup = Popup(roots.overlay, "CutScenePopup", {1080, 1920});
    engine::GameObject& frame = Rect(popup, "Frame", {0, 100}, {1000, 1400});
    cutScene.cutSceneImage = &Picture(frame, "CutSceneImage", {0, 0}, {1000, 1400});
    for (int c = 0; c < kCutScenes; ++c) {
        CutSceneImage story;
        for (int p = 0; p < kCutPictures; ++p)
            story.CutSceneSprites[static_cast<std::size_t>(p)] = Sprite("cutScene", c * kCutPictures + p);
        cutScene.cutSceneImages.push_back(story);
    }
    cutScene.directionArrows = {
        Control(popup, "BackArrow", {-420, -750}, {140, 140}, Sprite("ui", 34), [&cutScene] { cutScene.BackCut(); })
            .gameObject()
            .GetComponent<engine::Image>(),
        Control(popup, "NextArrow", {420, -750}, {140, 140}, Sprite("ui", 35), [&cutScene] { cutScene.NextCut(); })
            .gameObject()
            .GetComponent<engine::Image>()};
    CloseButton(popup, [&cutScene] { cutScene.CloseCutScene(); });
}

}  // namespace

void BuildProgressViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildMissions(roots, managers);
    BuildTutorial(roots, managers);
    BuildCutScenes(roots, managers);
}
