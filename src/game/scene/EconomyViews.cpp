/*
 * Passes the same roots and managers through eleven builders in turn; for example, BuildHud gives
 * GoldManager its texts before BuildGauge gives it the slider.
 */
#include "game/scene/EconomyViews.h"

#include "game/scene/Views.h"

void BuildEconomyViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildHud(roots, managers);
    BuildGauge(roots, managers);
    BuildSkills(roots, managers);
    BuildManagerPanel(roots, managers);
    BuildBuskingTools(roots, managers);
    BuildMaps(roots, managers);
    BuildSoundDesk(roots, managers);
    BuildSettings(roots, managers);
    BuildOfflineReward(roots, managers);
    BuildRatingPrompt(roots, managers);
    BuildFlyingCoins(roots, managers);
}
