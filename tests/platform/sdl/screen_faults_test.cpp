#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextLayout.h"

#include "GameOnScreen.h"
#include "game/cats/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace sdl {
namespace {

// Faults of kind, not of one picture: each test walks every screen a player opens from the main
// screen and checks what is active on it.
struct Screen {
    std::string name;
    std::vector<std::string> taps;
    std::string panel;  // the window that covers the street, if any
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"main screen", {}, ""},
        {"waiting room", {"Canvas/Menu/Bar/WaitingRoom"}, ""},
        {"busking tools", {"Canvas/Menu/Bar/BuskingTool"}, ""},
        {"stages", {"Canvas/Menu/Bar/BuskingTool", "Canvas/Menu/Panels/BuskingTools/Tabs/Tab2"}, ""},
        {"manager", {"Canvas/Menu/Bar/Manager"}, ""},
        {"shop", {"Canvas/Menu/Bar/Shop"}, ""},
        {"shop packages", {"Canvas/Menu/Bar/Shop", "Canvas/Menu/Panels/[Popup] Shop/Tabs/Tab1"}, ""},
        {"world map", {"Canvas/Main/PopupButtons/Map"}, "Canvas/Popups/[Popup] Map"},
        {"attendance", {"Canvas/Main/PopupButtons/Attendance"}, "Canvas/Popups/AttendancePopup"},
        {"ranking", {"Canvas/Main/PopupButtons/Ranking"}, "Canvas/Popups/RankingPopup"},
        {"settings", {"Canvas/Main/PopupButtons/Setting"}, "Canvas/Popups/SettingPopup"},
        {"missions", {"Canvas/Main/PopupButtons/Mission"}, "Canvas/Popups/MissionPopup"},
        {"daily missions",
         {"Canvas/Main/PopupButtons/Mission", "Canvas/Popups/MissionPopup/Tabs/DailyTab"},
         "Canvas/Popups/MissionPopup"},
        {"play time", {"Canvas/Main/PlayTime"}, "Canvas/Popups/ConnectionTimePopup"},
        {"skills", {"Canvas/Main/Skills/Fever"}, "Canvas/Popups/RemainingTimePopup"},
        {"coupon", {"Canvas/Main/PopupButtons/Setting", "Canvas/Popups/SettingPopup/CouponButton"},
         "Canvas/Popups/CouponPopup"},
    };
    return screens;
}

// Opens each screen in turn on one game, runs `check` on it, and puts everything opened away
// directly before the next, so that no screen's closing rules decide what the next one shows.
void ForEachScreen(GameOnScreen& g, const std::function<void(const Screen&)>& check) {
    std::vector<std::pair<engine::GameObject*, bool>> atRest;
    for (const char* layer : {"Canvas/Popups", "Canvas/Menu/Panels", "Canvas/Overlay"}) {
        engine::GameObject& parent = *g.game.Find(layer);
        for (int i = 0; i < parent.childCount(); ++i) atRest.emplace_back(parent.GetChild(i), parent.GetChild(i)->activeSelf());
    }
    for (const Screen& screen : Screens()) {
        for (const std::string& tap : screen.taps) {
            g.game.Tap(tap);
            g.game.Advance(0.2);
        }
        g.game.Advance(1.0);
        SCOPED_TRACE(screen.name);
        check(screen);
        for (auto [object, shown] : atRest) object->SetActive(shown);
        g.m.uIManager->floatingObject.clear();
        g.game.Advance(0.5);
    }
}

template <class T>
std::vector<T*> ActiveOnCanvas(GameOnScreen& g) {
    std::vector<T*> found;
    for (T* component : g.game.scene().FindObjectsOfType<T>())
        if (component->isActiveAndEnabled() && engine::RootCanvasOf(component->gameObject()) != nullptr)
            found.push_back(component);
    return found;
}

// Pieces that frame a control but say nothing of what it does.
bool IsBarePiece(const engine::SpriteId& sprite) {
    if (sprite.empty() || sprite.sheet == "plain") return true;
    if (sprite.sheet != "ui") return false;
    for (int piece : {0, 1, 7, 9, 11, 17, 24, 25, 26, 36}) if (sprite.index == piece) return true;
    return false;
}

bool SaysWhatItDoes(const engine::GameObject& object, bool isRoot) {
    if (!object.activeSelf()) return false;
    if (const auto* text = object.GetComponent<engine::Text>(); text != nullptr && !text->text.empty()) return true;
    if (const auto* image = object.GetComponent<engine::Image>(); image != nullptr && !isRoot && !IsBarePiece(image->sprite))
        return true;
    for (int i = 0; i < object.childCount(); ++i)
        if (SaysWhatItDoes(*object.GetChild(i), false)) return true;
    return false;
}

TEST(ScreenFaultsTest, EveryActiveButtonHasALabelOrAnIcon) {
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) {
        for (engine::Button* button : ActiveOnCanvas<engine::Button>(g)) {
            const engine::GameObject& object = button->gameObject();
            const auto* image = object.GetComponent<engine::Image>();
            if (image == nullptr || image->color.a == 0) continue;  // an invisible tap area
            const bool ownPicture = !IsBarePiece(image->sprite);
            EXPECT_TRUE(ownPicture || SaysWhatItDoes(object, true)) << object.Path() << " is a blank control";
        }
    });
}

// The text layout of the window, at the canvas's own size: a text needs no more height than its
// rect gives it, wrapped at the rect's width.
TEST(ScreenFaultsTest, NoActiveTextOverflowsItsRect) {
    FontManager fonts;
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) {
        for (engine::Text* text : ActiveOnCanvas<engine::Text>(g)) {
            if (text->text.empty() || text->color.a == 0) continue;
            const engine::Rect rect = engine::CanvasRect(text->gameObject());
            const int width = static_cast<int>(std::lround(rect.width));
            ASSERT_GT(width, 0) << text->gameObject().Path();
            const TextBlock block =
                LayoutText(ParseRichText(text->text, text->fontSize, {0, 0, 0, 255}), text->fontSize, fonts, width, HAlign::Center);
            EXPECT_LE(block.height, rect.height + 1)
                << text->gameObject().Path() << " \"" << text->text << "\" needs " << block.height << " of "
                << rect.height;
        }
    });
}

// A fill starts at its track's left edge and is as long as the value says, at any value; a knob
// stands where the fill ends.
TEST(ScreenFaultsTest, EveryProgressFillStaysInItsTrackAndMatchesItsValue) {
    GameOnScreen g;
    g.FinishLoading();
    ForEachScreen(g, [&](const Screen&) {
        for (engine::Slider* slider : ActiveOnCanvas<engine::Slider>(g)) {
            if (slider->fillRect == nullptr || !slider->fillRect->ActiveInHierarchy()) continue;
            const float kept = slider->value();
            const engine::Rect track = engine::CanvasRect(slider->gameObject());
            for (const float share : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
                slider->SetValueWithoutNotify(slider->minValue() + share * (slider->maxValue() - slider->minValue()));
                const engine::Rect fill = engine::CanvasRect(*slider->fillRect);
                SCOPED_TRACE(slider->gameObject().Path() + " at " + std::to_string(share));
                EXPECT_NEAR(fill.x, track.x, 1.0f);
                EXPECT_NEAR(fill.width, slider->normalizedValue() * track.width, 1.0f);
                EXPECT_GE(fill.y, track.y - 1.0f);
                EXPECT_LE(fill.y + fill.height, track.y + track.height + 1.0f);
                if (slider->handleRect != nullptr) {
                    EXPECT_NEAR(engine::CanvasRect(*slider->handleRect).center().x,
                                track.x + slider->normalizedValue() * track.width, 1.0f);
                }
            }
            slider->SetValueWithoutNotify(kept);
        }
    });
}

bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

// What the window would hand a click at `at`: the last target drawn there.
const engine::GameObject* Topmost(engine::Vector2 at, const std::vector<TapTarget>& targets) {
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if (it->rect.Contains(at) && it->clip.Contains(at)) return it->object;
    return nullptr;
}

// An open window covers the street's controls: none of the main screen or the menu bar is drawn
// through its panel, where a click would reach it.
TEST(ScreenFaultsTest, NoWindowLeavesAStreetControlDrawnThroughItsPanel) {
    GameOnScreen g;
    g.FinishLoading();
    SoftwareCanvas canvas(540, 960);
    FontManager fonts;
    SceneRenderer renderer(canvas.renderer(), fonts);
    const Letterbox box = Letterbox::Fit(540, 960);
    ForEachScreen(g, [&](const Screen& screen) {
        if (screen.panel.empty()) return;
        const engine::GameObject* panel = g.game.Find(screen.panel);
        ASSERT_TRUE(panel != nullptr && panel->ActiveInHierarchy());
        const engine::Rect cover = engine::CanvasRect(*panel);
        renderer.Draw(g.game.scene(), box);
        for (engine::Button* button : ActiveOnCanvas<engine::Button>(g)) {
            const engine::GameObject& object = button->gameObject();
            if (!Under(object, *g.game.Find("Canvas/Main")) && !Under(object, *g.game.Find("Canvas/Menu/Bar"))) continue;
            const engine::Vector2 centre = engine::CanvasRect(object).center();
            if (!cover.Contains(centre)) continue;
            const engine::GameObject* top = Topmost(centre, renderer.targets());
            EXPECT_FALSE(top != nullptr && Under(*top, object)) << object.Path() << " shows through " << screen.panel;
        }
    });
}

}  // namespace
}  // namespace sdl
