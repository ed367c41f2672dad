// The tutorial's own canvas: its backdrop, highlights, speech bubble, notice, gold bar and hand.
#include <string>
#include <utility>

#include "game/economy/GoldManager.h"
#include "game/economy/Rating.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Spotlight.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

namespace {

constexpr engine::Color kDim{0, 0, 0, 0.6f};  // over what the script does not let the player use

}  // namespace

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
    tutorial.backGroundImage->AddComponent<engine::Image>().color = engine::Color::Clear();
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
    // The gauge notices' highlight frames the gauge they are about.
    Tutorial::Cover(tutorial.spriteMask[0], roots.scene.Find("Canvas/Main/Gauge"));
    // The backdrop's dim leaves the highlighted control in full light.
    auto& spotlight = tutorial.backGroundImage->AddComponent<Spotlight>();
    spotlight.highlights = {tutorial.spriteMask[0], tutorial.spriteMask[1]};
    constexpr const char* kBands[] = {"ShadeAbove", "ShadeBelow", "ShadeLeft", "ShadeRight"};
    for (std::size_t i = 0; i < spotlight.bands.size(); ++i) {
        engine::Image& band = Picture(*tutorial.backGroundImage, kBands[i], {0, 0}, {0, 0});
        band.color = kDim;
        band.raycastTarget = false;  // the backdrop itself takes the screen's taps
        spotlight.bands[i] = &band.gameObject();
    }
    // While step 12 waits, the highlight over the busking-tool menu button is that button (it
    // takes presses while the game's controls take none).
    Tutorial::Cover(tutorial.spriteMask[1], tutorial.StepControl(17));
    tutorial.spriteMask[1]->AddComponent<engine::Button>().onClick.AddListener([&script] {
        if (script.textNumber == 12) script.NextText1();
    });
    // The cover dims the tool rows below the first, which the player is not to use while the
    // first row's upgrade is shown (steps 12 and 19). Step 18 moves it 520 units up from its
    // spot; the spot's scale keeps that move within the gap under the first row, so the cover
    // dims the same rows at every step.
    constexpr float kCoverTop = 618;       // canvas y, from the centre up: under the lists' first row
    constexpr float kCoverBottom = -690;   // under the lists' bottom
    constexpr float kUnit = 10.0f / 520;   // canvas pixels per unit of the spot
    constexpr float kCoverHeight = kCoverTop - kCoverBottom;
    engine::GameObject& coverSpot =
        Rect(canvas, "WhiteCoverSpot", {0, kCoverTop - kCoverHeight / 2}, {1080 / kUnit, kCoverHeight / kUnit});
    coverSpot.transform.localScale = {kUnit, kUnit, 1};
    engine::Image& cover = Picture(coverSpot, "WhiteImage", {0, 0}, {1080 / kUnit, kCoverHeight / kUnit});
    cover.color = kDim;
    tutorial.whiteImage = &Hidden(cover.gameObject());

    // The speech bubble, its speaker and line.
    // What the script shows lets taps through to the backdrop.
    engine::Image& bubbleImage = Picture(canvas, "Chat", {0, -500}, {1000, 420}, Sprite("ui", 32));
    bubbleImage.raycastTarget = false;
    engine::GameObject& bubble = bubbleImage.gameObject();
    tutorial.chat = &bubble;
    // The speaker stands on the bubble's top edge, by its left corner: it goes wherever the bubble
    // is moved and comes and goes with it, so that it covers neither the line nor what the
    // bubble is placed over (the rating prompt's answers below it).
    tutorial.chatCatImage = &Picture(bubble, "ChatCatImage", {-330, 330}, {260, 260}, Sprite("cat", 0));
    tutorial.chatCatImage->raycastTarget = false;
    tutorial.chatCatSprites = {Sprite("manager", 0), Sprite("cat", 0)};
    script.TitleText = &Label(bubble, "Title", {-250, 150}, {400, 70});
    // Until the first tap runs the script, the bubble says how to go on.
    script.chatText = &Label(bubble, "Text", {0, -20}, {900, 260}, "화면을 터치하면 이야기가 시작된다냥!");

    // Under the gauge the notices are about, which their highlight frames.
    engine::Image& noticeImage = NoticeBar(canvas, "Notification", {0, 330}, {1000, 160});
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
    engine::Image& hand = Picture(canvas, "Arrow", {0, 0}, {104, 162}, Sprite("ui", 33));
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
