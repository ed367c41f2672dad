#include "game/cats/MenuButton.h"
#include "game/cats/ShowWhileActive.h"
#include "game/cats/UIManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"

using namespace scenekit;

namespace {

// A new map opens new busking tools: a mark on the tools' menu entry and one on the menu toggle
// (the toggle's goes again after a few seconds).
void BuildToolNewIcons(const MainSceneRoots& roots, MapManager& maps) {
    for (engine::GameObject* owner : {roots.menuBar.Find("BuskingTool"), roots.main.Find("MenuToggle")}) {
        if (owner == nullptr) continue;
        engine::GameObject& mark = Picture(*owner, "ToolNewIcon", {55, -55}, {44, 44}, theme::kNewBadge).gameObject();
        mark.SetActive(false);
        maps.buskingToolNewIcons.push_back(&mark);
    }
}

// What the rating prompt's answers read before the first answer.
void LabelRatingAnswers(Rating& rating) {
    if (rating.ratingButtonTexts.size() < 2) return;
    rating.ratingButtonTexts[0]->text = "별로다냥..";
    rating.ratingButtonTexts[1]->text = "재밌다냥!";
}

// The world tour's panel: the ten streets; a tap on one opens that street's popup, as its pin on
// the world map does (open, to go there; locked, with what opens it), and a button opens the map.
engine::GameObject& BuildWorldTourPanel(const MainSceneRoots& roots, MapManager& maps, UIManager& ui) {
    engine::GameObject& panel = Hidden(Rect(roots.menuPanels, "WorldTourPanel", kMenuPanelCentre, kMenuPanelSize));
    Title(panel, "월드 투어");
    const Grid streets{{-250, 515}, {500, 240}, 2};
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        engine::Button& street = Control(panel, "Street" + std::to_string(n), streets.At(n - 1), {440, 180},
                                         Sprite("mapPicture", n - 1), [&maps, n] { maps.ActiveMapSettingPopup(n); });
        // Under its picture, where any street leaves it readable.
        Label(street.gameObject(), "Number", {0, -112}, {440, 44}, std::to_string(n) + "번째 거리", theme::kSmallFont)
            .color = theme::kInk;
    }
    Control(panel, "WorldMapButton", {0, -650}, {420, 110}, theme::kButton, [&ui] { ui.ActiveMapPopup(); });
    Label(*panel.Find("WorldMapButton"), "Text", {0, 0}, {400, 90}, "월드맵 보기").color = theme::kInk;
    return panel;
}

// The close button over the backdrop's panels stands in the backdrop's corner, under the balances.
void FitPanelCloseToTheBackdrop(const MainSceneRoots& roots) {
    engine::GameObject* panelClose = roots.menuPanels.parent()->Find("PanelClose");
    if (panelClose == nullptr) return;
    panelClose->transform.sizeDelta = kMenuPanelSize;
    panelClose->SetAnchoredPosition(kMenuPanelCentre);
    // A child's place is worked out from its parent's size when it is placed, so place it anew.
    if (engine::GameObject* close = panelClose->Find("CloseButton"))
        Place(*close, Anchor::TopRight, {-theme::kCloseInset, -theme::kCloseInset}, theme::kCloseSize);
}

// The manager's and the world tour's panels come and go with their menu entries' on-faces.
void ShowPanelsWithTheirEntries(const MainSceneRoots& roots, MenuButton& menu, engine::GameObject& worldTour) {
    menu.onManager->AddComponent<ShowWhileActive>().shown = &roots.managerPanel;
    menu.onWorldTour->AddComponent<ShowWhileActive>().shown = &worldTour;
}

}  // namespace

void BuildTourViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildToolNewIcons(roots, *managers.mapManager);
    LabelRatingAnswers(*managers.rating);
    engine::GameObject& worldTour = BuildWorldTourPanel(roots, *managers.mapManager, *managers.uIManager);
    ShowPanelsWithTheirEntries(roots, *managers.menuButton, worldTour);
    FitPanelCloseToTheBackdrop(roots);
}
