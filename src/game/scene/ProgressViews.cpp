/*
 * Builds the missions, the tutorial and the cut scenes, in that order.
 */
#include "game/scene/ScreenViews.h"
#include "game/scene/Views.h"

void BuildProgressViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildMissions(roots, managers);
    BuildTutorial(roots, managers);
    BuildCutScenes(roots, managers);
}
