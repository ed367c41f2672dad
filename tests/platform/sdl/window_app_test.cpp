/*
 * Drives a WindowApp on a hidden window with queued SDL events and checks what reaches the scene.
 * A test opens a scene, turns canvas points into window points, pushes mouse, key or window
 * events, and runs a frame to have them handled. Taps are matched against targets left by drawing,
 * so a frame must be drawn after a scene or window change before the next tap can be judged.
 * Results come back through click counters shared by the scene builders, through the probe object,
 * or from the controls themselves.
 */
#include "platform/sdl/WindowApp.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputField.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/sdl/ShowcaseScene.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sdl {
namespace {

using engine::GameObject;

// Counts what the window did to the scene.
class Probe : public engine::Behaviour {
public:
    int backPresses = 0;
    // One entry per call, in order: true for a pause, false for a resume.
    std::vector<bool> pauses;

protected:
    // The bool adds 0 or 1, so this counts the frames in which the back key went down.
    void Update() override { backPresses += engine::Input::BackKeyDown(); }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { quitPathRan = true; }

public:
    static inline bool quitPathRan = false;  // the scene is gone afterwards: kept outside it
};

struct Counts {
    int lower = 0;
    int upper = 0;
};
// Shared because the scene builders are plain functions with no access to the fixture.
Counts gCounts;

// Keeps a reference to `count` in the click listener, so the counter must outlive the button.
GameObject& Button(GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size, int& count) {
    GameObject& object = parent.CreateChild(name);
    object.transform.sizeDelta = size;
    object.SetAnchoredPosition(at);
    object.AddComponent<engine::Image>();
    object.AddComponent<engine::Button>().onClick.AddListener([&count] { ++count; });
    return object;
}

// Two buttons, the upper one drawn over a corner of the lower one.
void BuildOverlap(engine::Scene& scene) {
    scene.CreateObject("Probe").AddComponent<Probe>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    Button(canvas, "Lower", {0, 0}, {400, 400}, gCounts.lower);
    // Measured from the canvas centre, the lower button spans -200 to 200 and this one 0 to 300 on
    // both axes. Its centre, (150, 150), therefore has both buttons under it.
    Button(canvas, "Upper", {150, 150}, {300, 300}, gCounts.upper);
}

// The outer canvas's receiver switched off; the lower button has a canvas and a receiver of its own.
void BuildNestedReceiver(engine::Scene& scene) {
    scene.CreateObject("Probe").AddComponent<Probe>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>().SetEnabled(false);
    GameObject& lower = Button(canvas, "Lower", {-300, 0}, {300, 300}, gCounts.lower);
    lower.AddComponent<engine::Canvas>();
    lower.AddComponent<engine::GraphicRaycaster>();
    // The two buttons lie 300 units apart, so neither can block the other's taps.
    Button(canvas, "Upper", {300, 0}, {300, 300}, gCounts.upper);
}

class WindowAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        // Assigned in place, so listeners holding references to the fields still count into the
        // same object.
        gCounts = {};
    }

    // A failed ASSERT in this helper leaves only the helper; the calling test carries on.
    void Open(engine::SceneBuilder build) {
        engine.RegisterScene(0, "Test", std::move(build));
        ASSERT_TRUE(engine.LoadSceneNow(0));
        WindowApp::Options options;
        options.window.hidden = true;
        options.fixedStep = 16'667;
        app = std::make_unique<WindowApp>(engine, options);
        ASSERT_TRUE(app->Frame());  // drawn once: the tap targets exist
    }

    // Where a canvas point (y up) is in the window right now.
    SDL_FPoint OnScreen(engine::Vector2 canvas) {
        // Window y runs downward, hence the flip. For example, canvas (690, 1110) becomes (690,
        // 810), which is (345, 405) in a 540 by 960 window at scale 0.5. The letterbox is read on
        // each call, so resizes are followed.
        return app->window().WindowBox().ToOutput({canvas.x, kCanvasHeight - canvas.y});
    }
    SDL_FPoint CentreOf(const char* path) { return OnScreen(engine::CanvasRect(*engine.scene()->Find(path)).center()); }

    // Only queues the event; nothing reacts until the next Frame. SDL_PushEvent returns 1 when the
    // event was queued, 0 when a filter dropped it.
    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void Mouse(Uint32 type, SDL_FPoint at) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        event.button.windowID = SDL_GetWindowID(app->window().window());
        Push(event);
    }
    // Queues a press, four evenly spaced moves and a release without running a frame; the caller
    // does that. A drag of 200 pixels moves by 50 at a time and ends exactly on `to`.
    void Drag(SDL_FPoint from, SDL_FPoint to) {
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.state = SDL_BUTTON_LMASK;
        for (int step = 1; step <= 4; ++step) {
            move.motion.x = static_cast<int>(from.x + (to.x - from.x) * step / 4);
            move.motion.y = static_cast<int>(from.y + (to.y - from.y) * step / 4);
            Push(move);
        }
        Mouse(SDL_MOUSEBUTTONUP, to);
    }
    // Unlike Drag, runs the frame itself, so press and release are handled together and the result
    // can be checked at once.
    void Tap(SDL_FPoint at) {
        Mouse(SDL_MOUSEBUTTONDOWN, at);
        Mouse(SDL_MOUSEBUTTONUP, at);
        ASSERT_TRUE(app->Frame());
    }
    void WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        event.window.windowID = SDL_GetWindowID(app->window().window());
        Push(event);
    }
    Probe& probe() { return *engine.scene()->Find("Probe")->GetComponent<Probe>(); }

    // Declared before `app`, which is built on it: members are destroyed in reverse order, so the
    // app goes first.
    engine::Engine engine;
    std::unique_ptr<WindowApp> app;
};

TEST_F(WindowAppTest, ACanvasWithItsOwnReceiverTakesTapsWhileTheOuterOneIsOff) {
    Open(BuildNestedReceiver);
    Tap(CentreOf("Canvas/Lower"));
    Tap(CentreOf("Canvas/Upper"));
    EXPECT_EQ(gCounts.lower, 1);
    EXPECT_EQ(gCounts.upper, 0);
}

TEST_F(WindowAppTest, ATapReachesTheTopmostButtonAtEveryWindowSize) {
    Open(BuildOverlap);
    // The first and last sizes have the canvas's own proportions; 1000x700 is wider and leaves
    // bars at the sides, 400x1200 is taller and leaves them above and below.
    for (auto [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {1000, 700}, {400, 1200}, {1080, 1920}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        SDL_SetWindowSize(app->window().window(), width, height);
        // Lets the app take in the new size before any tap position is worked out.
        ASSERT_TRUE(app->Frame());
        gCounts = {};
        Tap(CentreOf("Canvas/Upper"));
        EXPECT_EQ(gCounts.upper, 1);
        EXPECT_EQ(gCounts.lower, 0);  // beneath: not reached
        // A corner of the lower button that the upper one does not cover.
        const engine::Rect lower = engine::CanvasRect(*engine.scene()->Find("Canvas/Lower"));
        Tap(OnScreen({lower.x + 40, lower.y + 40}));
        EXPECT_EQ(gCounts.lower, 1);
        // Pressing one button and letting go over another presses neither.
        Mouse(SDL_MOUSEBUTTONDOWN, OnScreen({lower.x + 40, lower.y + 40}));
        Mouse(SDL_MOUSEBUTTONUP, CentreOf("Canvas/Upper"));
        ASSERT_TRUE(app->Frame());
        EXPECT_EQ(gCounts.lower, 1);
        EXPECT_EQ(gCounts.upper, 1);
    }
    // A canvas whose raycaster is switched off takes no taps.
    engine.scene()->Find("Canvas")->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
    // Redraws, so that the tap targets reflect the disabled raycaster. The count of 1 below is
    // left over from the last window size.
    ASSERT_TRUE(app->Frame());
    Tap(CentreOf("Canvas/Upper"));
    EXPECT_EQ(gCounts.upper, 1);
}

TEST_F(WindowAppTest, AControlThatGoesAwayWhilePressedIsLetGo) {
    Open(BuildOverlap);
    // Kept now, because the button can no longer be looked up once it is destroyed.
    const SDL_FPoint upper = CentreOf("Canvas/Upper");
    Mouse(SDL_MOUSEBUTTONDOWN, upper);
    ASSERT_TRUE(app->Frame());
    engine.scene()->Destroy(*engine.scene()->Find("Canvas/Upper"));
    ASSERT_TRUE(app->Frame());  // freed at the end of this frame
    Mouse(SDL_MOUSEBUTTONUP, upper);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(gCounts.upper, 0);
    // The lower button, now uncovered, works as before.
    Tap(upper);
    EXPECT_EQ(gCounts.lower, 1);
}

TEST_F(WindowAppTest, MinimiseRestoreBackAndCloseRunTheGamesPaths) {
    Open(BuildOverlap);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(app->Frame());
    EXPECT_TRUE(app->minimised());
    EXPECT_TRUE(engine.paused());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(app->Frame());
    EXPECT_FALSE(engine.paused());
    EXPECT_EQ(probe().pauses, (std::vector<bool>{true, false}));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    Push(key);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(probe().backPresses, 1);

    // The flag is static and outlives scenes, so an earlier quit could otherwise satisfy the
    // check.
    Probe::quitPathRan = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Frame returns false once the game has quit, and keeps doing so when called again.
    EXPECT_FALSE(app->Frame());
    EXPECT_TRUE(Probe::quitPathRan);
    EXPECT_TRUE(engine.hasQuit());
    EXPECT_FALSE(app->Frame());
}

TEST_F(WindowAppTest, TheShowcaseScrollsTypesAndPlays) {
    Open(BuildShowcaseScene);
    // The stage earns coins; the music plays.
    Tap(CentreOf("Canvas/StageTap"));
    EXPECT_NE(engine.scene()->Find("Canvas/TopBar/GoldText")->GetComponent<engine::Text>()->text, "300원");
    EXPECT_GT(Mix_Playing(-1), 0);

    // The shop's list scrolls by dragging; the drag does not buy what it started on.
    Tap(CentreOf("Canvas/Menu/ShopButton"));
    auto* scroll = engine.scene()->Find("Canvas/[Popup] Shop/ShopScroll")->GetComponent<engine::ScrollRect>();
    int bought = 0;
    engine.scene()->Find("Canvas/[Popup] Shop/ShopScroll/Content/Item1/BuyButton")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++bought; });
    const SDL_FPoint start = CentreOf("Canvas/[Popup] Shop/ShopScroll/Content/Item1/BuyButton");
    // Window y grows downward, so this drags the content up by 200 pixels. The position starts at
    // 1 at the top and falls as the list scrolls down.
    Drag(start, {start.x, start.y - 200});
    ASSERT_TRUE(app->Frame());
    EXPECT_LT(scroll->normalizedPosition.y, 1.0f);
    EXPECT_EQ(bought, 0);
    const float afterDrag = scroll->normalizedPosition.y;
    // Goes straight to the tap router, in canvas coordinates and with the last drawn targets, so
    // it takes effect without a frame.
    app->taps().Wheel(engine::CanvasRect(scroll->gameObject()).center(), -2, app->renderer().targets());
    EXPECT_LT(scroll->normalizedPosition.y, afterDrag);
    Tap(CentreOf("Canvas/[Popup] Shop/CloseButton"));

    // The nickname field takes typed and composed Hangul, and gives the keyboard up on Enter.
    Tap(CentreOf("Canvas/Menu/OptionButton"));
    // A press on a slider sets its value where it lands; a toggle flips.
    auto* volume = engine.scene()->Find("Canvas/[Popup] Options/BGVolume")->GetComponent<engine::Slider>();
    const engine::Rect track = engine::CanvasRect(volume->gameObject());
    Tap(OnScreen({track.x + track.width * 0.75f, track.center().y}));
    // The tolerance leaves room for the tap being cut to whole window pixels.
    EXPECT_NEAR(volume->value(), 0.75f, 0.02f);
    auto* chat = engine.scene()->Find("Canvas/[Popup] Options/ChatToggle")->GetComponent<engine::Toggle>();
    ASSERT_TRUE(chat->isOn());
    Tap(CentreOf("Canvas/[Popup] Options/ChatToggle"));
    EXPECT_FALSE(chat->isOn());
    EXPECT_FALSE(engine.scene()->Find("Canvas/[Popup] Options/ChatToggle/Checkmark")->activeSelf());

    auto* field = engine.scene()->Find("Canvas/[Popup] Options/NicknameField")->GetComponent<engine::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended = text; });
    Tap(CentreOf("Canvas/[Popup] Options/NicknameField"));
    ASSERT_EQ(app->taps().focusedField(), field);
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "치즈");
    Push(text);
    SDL_Event editing{};
    editing.type = SDL_TEXTEDITING;
    std::strcpy(editing.edit.text, "냥");
    Push(editing);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(field->text(), "치즈");
    // Text still being composed is held by the focus, apart from the field's text, so Enter below
    // reports only the committed part.
    EXPECT_EQ(app->taps().focus().composition, "냥");
    SDL_Event enter{};
    enter.type = SDL_KEYDOWN;
    enter.key.keysym.sym = SDLK_RETURN;
    Push(enter);
    ASSERT_TRUE(app->Frame());
    EXPECT_EQ(ended, "치즈");
    EXPECT_EQ(app->taps().focusedField(), nullptr);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace sdl
