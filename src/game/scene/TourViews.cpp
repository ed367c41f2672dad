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

}  // namespace

void BuildTourViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildToolNewIcons(roots, *managers.mapManager);
    LabelRatingAnswers(*managers.rating);
}
