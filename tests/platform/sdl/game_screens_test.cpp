#include "platform/sdl/Screenshots.h"

#include "GameOnScreen.h"
#include "game/cats/UIManager.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sdl
