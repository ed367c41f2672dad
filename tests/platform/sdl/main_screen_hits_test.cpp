#include "platform/engine/Button.h"
#include "platform/engine/Device.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TapRouter.h"

#include "GameOnScreen.h"
#include "game/cats/CatCaching.h"
#include "game/chat/Chat.h"
#include "game/economy/Rating.h"
#include "game/progress/Tutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sdl {
namespace {

// The main screen as the window draws it and hit-tests it: what a click reaches is decided by
// what is drawn on top, which taps by path never see.
class WindowHits {
public:
    explicit WindowHits(GameOnScreen& g) : g_(g) {}

    const std::vector<TapTarget>& Draw() {
        renderer_.Draw(g_.game.scene(), box_);
        return renderer_.targets();
    }
    void Click(engine::Vector2 at) {
        Draw();
        TapRouter taps;
        taps.Pointer(PointerEvent::Phase::Down, at, renderer_.targets());
        taps.Pointer(PointerEvent::Phase::Up, at, renderer_.targets());
    }
    void Click(const char* path) { Click(engine::CanvasRect(*g_.game.Find(path)).center()); }
    void Wheel(engine::Vector2 at, float lines) {
        Draw();
        taps_.Wheel(at, lines, renderer_.targets());
    }
    // A press at `from` moved to `to` in small steps, then let go.
    void Drag(engine::Vector2 from, engine::Vector2 to) {
        Draw();
        taps_.Pointer(PointerEvent::Phase::Down, from, renderer_.targets());
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i)
            taps_.Pointer(PointerEvent::Phase::Move, from + (to - from) * (static_cast<float>(i) / kSteps),
                          renderer_.targets());
        taps_.Pointer(PointerEvent::Phase::Up, to, renderer_.targets());
    }
    // The drawn tap targets of the objects under `path`.
    std::vector<TapTarget> TargetsUnder(const char* path) {
        const engine::GameObject* root = g_.game.Find(path);
        std::vector<TapTarget> found;
        for (const TapTarget& target : Draw())
            for (const engine::GameObject* at = target.object; at != nullptr; at = at->parent())
                if (at == root) {
                    found.push_back(target);
                    break;
                }
        return found;
    }

private:
    GameOnScreen& g_;
    SoftwareCanvas canvas_{540, 960};
    FontManager fonts_;
    SceneRenderer renderer_{canvas_.renderer(), fonts_};
    Letterbox box_ = Letterbox::Fit(540, 960);
    TapRouter taps_;
};

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The part of a target its clip leaves; an empty rect where nothing of it is left.
engine::Rect Visible(const TapTarget& target) {
    const engine::Rect& a = target.rect;
    const engine::Rect& b = target.clip;
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || top <= bottom) return {b.x, b.y, 0, 0};
    return {left, bottom, right - left, top - bottom};
}

// Lines of the chat show inside the panel only, however many there are, the newest in view.
TEST(MainScreenHits, ChatLinesShowOnlyInsideThePanelWithTheNewestInView) {
    GameOnScreen g;
    g.FinishLoading();
    ASSERT_TRUE(g.game.host()->backend().CreateNickname("abcde").IsSuccess());
    g.m.server->nameText->text = "abcde<size=47>밴드</size>";
    Chat& chat = *g.m.chat;
    chat.StartChat();
    g.game.Frames(3);
    ASSERT_TRUE(g.Shown("Canvas/Main/Chatting"));
    WindowHits window(g);
    const engine::Rect panel = engine::CanvasRect(*chat.innerBG);
    for (int sent = 0; sent <= 6; ++sent) {
        SCOPED_TRACE(sent);
        if (sent > 0) {
            chat.chatInputField->SetText("message " + std::to_string(sent));
            chat.SendChat();
            g.game.Advance(0.5);
        }
        std::vector<TapTarget> bubbles;
        for (const TapTarget& drawn : window.TargetsUnder("Canvas/Main/Chatting/InnerBG/Lines")) {
            EXPECT_TRUE(Inside(Visible(drawn), panel)) << drawn.object->Path();
            if (drawn.object->name() == "Bubble") bubbles.push_back(drawn);
        }
        EXPECT_EQ(bubbles.size(), static_cast<std::size_t>(chat.CHAT_COUNT));
        const int newest = (chat.CHAT_NUM + 19) % 20;
        const engine::GameObject& newestBubble = *chat.chatText[static_cast<std::size_t>(newest)]->gameObject().parent();
        const auto shown = std::find_if(bubbles.begin(), bubbles.end(),
                                        [&](const TapTarget& t) { return t.object == &newestBubble; });
        ASSERT_NE(shown, bubbles.end());
        EXPECT_TRUE(Inside(shown->rect, panel));
    }
}

// The donation box stands in front of the lead cat; a click there still does what a tap on the
// street or on the lead cat does.
TEST(MainScreenHits, AClickOnTheLeadCatIsNotLostToTheDonationBox) {
    GameOnScreen g;
    g.FinishLoading();
    WindowHits window(g);
    int taken = 0;
    for (const char* path : {"Street/Band/Slots/LeadSpot", "Canvas/Main/StageTap"})
        g.game.Find(path)->GetComponent<engine::Button>()->onClick.AddListener([&taken] { ++taken; });
    const std::vector<TapTarget> spot = window.TargetsUnder("Street/Band/Slots/LeadSpot");
    ASSERT_EQ(spot.size(), 1u);
    window.Click(spot[0].rect.center());
    EXPECT_EQ(taken, 1);
}

// A cat's figure takes its own click (the cat sings and earns its tap itself), not the street's
// tap area around it; the bare street still takes a click for gold.
TEST(MainScreenHits, AClickOnACatReachesTheCatAndTheBareStreetReachesTheStageTap) {
    GameOnScreen g;
    g.FinishLoading();
    g.game.Invoke("GoldManager.GoldManagerStart");  // the street's tap area, as once the gold is loaded
    ASSERT_TRUE(g.Shown("Canvas/Main/StageTap"));
    WindowHits window(g);
    int stageTaps = 0;
    g.game.Find("Canvas/Main/StageTap")->GetComponent<engine::Button>()->onClick.AddListener([&stageTaps] { ++stageTaps; });
    for (const char* path : {"Street/Band/Slots/LeadSpot", "Street/Band/Slots/Slot0", "Street/Band/Slots/Slot1"}) {
        SCOPED_TRACE(path);
        int catTaps = 0;
        g.game.Find(path)->GetComponent<engine::Button>()->onClick.AddListener([&catTaps] { ++catTaps; });
        const std::vector<TapTarget> cat = window.TargetsUnder(path);
        ASSERT_EQ(cat.size(), 1u);
        window.Click(cat[0].rect.center());
        EXPECT_EQ(catTaps, 1);
        EXPECT_EQ(stageTaps, 0);
    }

    window.Click(engine::Vector2{kCanvasWidth / 2.f, kCanvasHeight * 0.62f});
    EXPECT_EQ(stageTaps, 1);
}

// The slot-choice targets lie over the stage slots: they are there, and take clicks, only while
// a placement is on screen. Every slot stands inside the canvas.
TEST(MainScreenHits, SlotTargetsShowOnlyDuringAPlacementAndEverySlotIsOnScreen) {
    GameOnScreen g;
    g.FinishLoading();
    WindowHits window(g);
    for (int s = 0; s < 6; ++s) g.m.catCaching->catShadows[s]->SetActive(true);  // a map of seven cats
    EXPECT_TRUE(window.TargetsUnder("Street/Band/Shadows").empty());

    const std::vector<TapTarget> slots = window.TargetsUnder("Street/Band/Slots");
    EXPECT_EQ(slots.size(), 7u);
    for (const TapTarget& slot : slots)
        EXPECT_TRUE(Inside(slot.rect, {0, 0, static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)})) << slot.object->name();

    engine::GameObject& choice = *g.game.Find("Canvas/Overlay/SelectPlace");
    choice.SetActive(true);
    const std::vector<TapTarget> shadows = window.TargetsUnder("Street/Band/Shadows");
    EXPECT_EQ(shadows.size(), 6u);
    for (const TapTarget& shadow : shadows) {
        int clicks = 0;
        shadow.object->GetComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        window.Click(shadow.rect.center());
        EXPECT_EQ(clicks, 1) << shadow.object->name();
    }
    choice.SetActive(false);
    EXPECT_TRUE(window.TargetsUnder("Street/Band/Shadows").empty());
}

// The rating prompt speaks in the tutorial's bubble, over its backdrop; its answers, on the
// game's canvas below, must still take clicks. Afterwards the backdrop takes taps again.
TEST(MainScreenHits, TheRatingPromptsAnswersTakeClicksUnderTheTutorialCanvas) {
    GameOnScreen g;
    g.FinishLoading();
    WindowHits window(g);
    g.game.Invoke("Rating.ActiveRatingPopup");
    g.game.Advance(2);
    ASSERT_TRUE(g.Shown("TutorialCanvas"));
    ASSERT_TRUE(g.Shown("Canvas/Overlay/RatingButtons"));

    window.Click("Canvas/Overlay/RatingButtons/No");
    EXPECT_EQ(g.m.rating->eState, Rating::EState::NoFun);
    window.Click("Canvas/Overlay/RatingButtons/No");
    EXPECT_FALSE(g.Shown("TutorialCanvas"));
    EXPECT_FALSE(g.Shown("Canvas/Overlay/RatingButtons"));
    EXPECT_TRUE(g.m.tutorial->backGroundImage->GetComponent<engine::Image>()->raycastTarget);
}

}  // namespace
}  // namespace sdl

namespace sdl {
namespace {

// The waiting room holds every cat of the game, far more than one screen of cells: a cat further
// down is reached by the wheel or by dragging the list, and then opens with a click, as the first
// ones do. Before that its cell lies outside the list's view and no click reaches it.
TEST(MainScreenHits, ACatBeyondTheFirstScreenOfTheWaitingRoomIsScrolledToAndOpened) {
    constexpr int kFarCat = 61;
    const std::string list = "Canvas/Menu/Panels/[Popup]WaitingRoom/Cats";
    const std::string cellPath = list + "/Content/Cell" + std::to_string(kFarCat);
    for (const bool byWheel : {true, false}) {
        SCOPED_TRACE(byWheel ? "wheel" : "drag");
        GameOnScreen g;
        g.FinishLoading();
        g.m.catCaching->holdingCat.push_back(kFarCat);
        g.game.Tap("Canvas/Menu/Bar/WaitingRoom");
        g.game.Advance(1.0);
        WindowHits window(g);
        const engine::GameObject* cell = g.game.Find(cellPath.c_str());
        ASSERT_NE(cell, nullptr);
        const auto whollySeen = [&] {
            for (const TapTarget& target : window.TargetsUnder(cellPath.c_str()))
                if (target.object == cell) return Inside(target.rect, target.clip);
            return false;
        };
        ASSERT_FALSE(whollySeen());
        window.Click(engine::CanvasRect(*cell).center());
        ASSERT_FALSE(g.Shown("Canvas/Popups/CatSettingPopup"));

        const engine::Vector2 middle = engine::CanvasRect(*g.game.Find(list.c_str())).center();
        for (int turn = 0; turn < 60 && !whollySeen(); ++turn) {
            if (byWheel) window.Wheel(middle, -1);
            else window.Drag(middle, middle + engine::Vector2{0, 400});
        }
        ASSERT_TRUE(whollySeen());
        window.Click(engine::CanvasRect(*cell).center());
        EXPECT_TRUE(g.Shown("Canvas/Popups/CatSettingPopup"));
        EXPECT_EQ(g.m.catCaching->temporaryCatNumber, kFarCat);
    }
}

// A message typed in the chat goes out by Enter or by a click on the send button, whether the
// panel makes room for a phone's keyboard (it rises while the field has the keyboard) or stays
// put for a desktop's; the click that ends the typing still reaches the button it was aimed at.
TEST(MainScreenHits, ATypedChatMessageGoesOutByEnterOrByItsSendButton) {
    GameOnScreen g;
    g.FinishLoading();
    ASSERT_TRUE(g.game.host()->backend().CreateNickname("abcde").IsSuccess());
    g.m.server->nameText->text = "abcde<size=47>밴드</size>";
    Chat& chat = *g.m.chat;
    chat.StartChat();
    g.game.Frames(3);
    WindowHits window(g);
    TapRouter taps;
    const auto press = [&](engine::Vector2 at) {
        taps.Pointer(PointerEvent::Phase::Down, at, window.Draw());
        taps.Pointer(PointerEvent::Phase::Up, at, window.Draw());
        g.game.Frames(1);
    };
    const auto centre = [&](const char* path) { return engine::CanvasRect(*g.game.Find(path)).center(); };
    constexpr const char* kInput = "Canvas/Main/Chatting/InnerBG/ChatInput";
    constexpr const char* kSend = "Canvas/Main/Chatting/InnerBG/SendButton";
    const struct {
        const char* name;
        bool phoneKeyboard;
        bool byEnter;
    } cases[] = {{"desktop, Enter", false, true},
                 {"desktop, the send button", false, false},
                 {"phone, Enter", true, true},
                 {"phone, the send button where it stands while typing", true, false}};
    int lines = chat.CHAT_COUNT;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Device::SetOnScreenKeyboard(c.phoneKeyboard);
        const float restingY = chat.innerBG->AnchoredPosition().y;
        press(centre(kInput));
        ASSERT_EQ(taps.focusedField(), chat.chatInputField);
        EXPECT_EQ(chat.innerBG->AnchoredPosition().y != restingY, c.phoneKeyboard);
        taps.Text("hello " + std::to_string(lines));
        if (c.byEnter) taps.Key(KeyCommand::Enter);
        else press(centre(kSend));
        g.game.Advance(0.5);
        EXPECT_EQ(chat.CHAT_COUNT, ++lines);
        EXPECT_EQ(chat.chatInputField->text(), "");
        EXPECT_EQ(taps.focusedField(), nullptr);
        EXPECT_EQ(chat.innerBG->AnchoredPosition().y, restingY);
    }
    engine::Device::SetOnScreenKeyboard(true);
}

}  // namespace
}  // namespace sdl
