#include "platform/sdl/Screenshots.h"

#include "platform/engine/Button.h"
#include "platform/engine/RectLayout.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TapRouter.h"

#include "GameOnScreen.h"
#include "game/cats/UIManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sdl {
namespace {

// Every screen of the game, photographed as the window draws it: none is blank and no two look
// alike, so a screen that fails to open, draws nothing or draws another's picture shows here.
// Opens screens one at a time from the main screen; after each, everything opened is put away
// directly, so that one screen's closing rules (the menus' own business, tested there) cannot
// leave it over the next picture.
class MainScreenFixture {
public:
    explicit MainScreenFixture(GameOnScreen& g) : g_(g) {
        for (const char* layer : {"Canvas/Popups", "Canvas/Menu/Panels", "Canvas/Overlay"}) {
            engine::GameObject& parent = *g.game.Find(layer);
            for (int i = 0; i < parent.childCount(); ++i) shownAtRest_.emplace_back(parent.GetChild(i), parent.GetChild(i)->activeSelf());
        }
    }
    void PutAway() {
        for (auto [object, shown] : shownAtRest_) object->SetActive(shown);
        g_.m.uIManager->floatingObject.clear();
        g_.game.Advance(0.5);
    }

private:
    GameOnScreen& g_;
    std::vector<std::pair<engine::GameObject*, bool>> shownAtRest_;
};

// Every screen of the game, photographed as the window draws it: none is blank and no two look
// alike, so a screen that fails to open, draws nothing or draws another's picture shows here.
TEST(GameScreensTest, TheTitleTheMainScreenEachPanelAndEachPopupAreDrawnAndDiffer) {
    GameOnScreen g;
    Screenshots shots;
    std::vector<std::pair<std::string, std::vector<Uint8>>> pictures;
    const auto take = [&](const std::string& name) { pictures.emplace_back(name, Pixels(shots.Take(g.game.scene()))); };
    ASSERT_TRUE(g.Shown("Canvas/Title"));
    take("title");
    g.FinishLoading();
    take("main screen");
    MainScreenFixture screens(g);

    // The bottom menu's panels slide in over the street.
    for (const char* panel : {"WaitingRoom", "BuskingTool", "Manager", "WorldTour", "Shop"}) {
        g.game.Tap(std::string("Canvas/Menu/Bar/") + panel);
        g.game.Advance(1.0);
        take(std::string("panel ") + panel);
        screens.PutAway();
    }

    // Each popup a main-screen control opens; the coupon form opens from the settings.
    const std::vector<std::vector<const char*>> popups = {
        {"Canvas/Main/PopupButtons/Map", "Canvas/Popups/[Popup] Map"},
        {"Canvas/Main/PopupButtons/Attendance", "Canvas/Popups/AttendancePopup"},
        {"Canvas/Main/PopupButtons/Ranking", "Canvas/Popups/RankingPopup"},
        {"Canvas/Main/PopupButtons/Setting", "Canvas/Popups/SettingPopup"},
        {"Canvas/Main/PopupButtons/Mission", "Canvas/Popups/MissionPopup"},
        {"Canvas/Main/Skills/Fever", "Canvas/Popups/RemainingTimePopup"},
        {"Canvas/Main/PopupButtons/Setting", "Canvas/Popups/SettingPopup/CouponButton", "Canvas/Popups/CouponPopup"},
    };
    for (const std::vector<const char*>& steps : popups) {
        for (std::size_t i = 0; i + 1 < steps.size(); ++i) g.game.Tap(steps[i]);
        g.game.Advance(1.0);
        EXPECT_TRUE(g.Shown(steps.back())) << steps.back();
        take(steps.back());
        screens.PutAway();
    }
    g.game.driver().Key("back");  // nothing open: the quit dialog
    g.game.Advance(0.5);
    EXPECT_TRUE(g.Shown("Canvas/Overlay/GameEndPopUp"));
    take("quit dialog");

    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, picture] = pictures[i];
        // Popups dim what lies behind them, so a fair share of a picture may be near black.
        EXPECT_GT(LitShare(picture), 0.15) << name << " is mostly blank";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Difference(picture, pictures[j].second), 0.01) << name << " looks like " << pictures[j].first;
    }
}

bool Under(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

// The window finds what a click hits by what is drawn on top, not by name as scripts do: every
// control of the main screen and its menu bar must take a click at its own centre, not lose it
// to a picture drawn over it.
TEST(GameScreensTest, EveryControlOfTheMainScreenTakesAClickAtItsCentre) {
    std::map<const engine::Button*, int> clicks;
    GameOnScreen g;
    g.FinishLoading();
    MainScreenFixture screens(g);
    SoftwareCanvas canvas(540, 960);
    FontManager fonts;
    SceneRenderer renderer(canvas.renderer(), fonts);
    const Letterbox box = Letterbox::Fit(540, 960);

    std::vector<engine::Button*> controls;
    for (engine::Button* button : g.game.scene().FindObjectsOfType<engine::Button>()) {
        const engine::GameObject& object = button->gameObject();
        if (!button->interactable || !object.ActiveInHierarchy()) continue;
        if (!Under(object, *g.game.Find("Canvas/Main")) && !Under(object, *g.game.Find("Canvas/Menu/Bar"))) continue;
        button->onClick.AddListener([&clicks, button] { ++clicks[button]; });
        controls.push_back(button);
    }
    ASSERT_GT(controls.size(), 10u);
    for (engine::Button* button : controls) {
        SCOPED_TRACE(button->gameObject().name());
        renderer.Draw(g.game.scene(), box);
        const engine::Vector2 centre = engine::CanvasRect(button->gameObject()).center();
        TapRouter taps;
        taps.Pointer(PointerEvent::Phase::Down, centre, renderer.targets());
        taps.Pointer(PointerEvent::Phase::Up, centre, renderer.targets());
        EXPECT_EQ(clicks[button], 1);
        screens.PutAway();
    }
}

}  // namespace
}  // namespace sdl
