// The manager's panel in the bottom menu: the two skills' upgrades, bought with fish.
#include "game/economy/CatManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;

void BuildManagerPanel(const MainSceneRoots& roots, const GameManagers& m) {
    CatManager& skills = *m.catManager;
    engine::GameObject& panel = roots.managerPanel;
    engine::GameObject& feverRow = Rect(panel, "Fever", {0, 400}, {1000, 300});
    skills.FeverLevel = &Label(feverRow, "Level", {-350, 80}, {250, 60});
    skills.upgradeNextLevelContent = &Label(feverRow, "NextLevel", {0, 0}, {600, 60});
    skills.feverUpgradeButton = Control(feverRow, "UpgradeButton", {330, -60}, {280, 110}, theme::kButton,
                                        [&skills] { skills.UpgradeFeverTime(); })
                                    .gameObject()
                                    .GetComponent<engine::Image>();
    skills.FeverUpgradeNeedFish = &Label(skills.feverUpgradeButton->gameObject(), "NeedFish", {20, 0}, {200, 60});
    engine::GameObject& autoRow = Rect(panel, "AutoClick", {0, 0}, {1000, 300});
    skills.autoClickLevelText = &Label(autoRow, "Level", {-350, 80}, {250, 60});
    skills.upgradeAutoClcikText = &Label(autoRow, "Duration", {0, 40}, {600, 60});
    skills.autoClickNextText = &Label(autoRow, "NextLevel", {0, -30}, {600, 60});
    skills.autoClickUpgradeButton = Control(autoRow, "UpgradeButton", {330, -60}, {280, 110}, theme::kButton,
                                            [&skills] { skills.UpgradeAutoClick(); })
                                        .gameObject()
                                        .GetComponent<engine::Image>();
    skills.autoClickUpgradeNeedFish =
        &Label(skills.autoClickUpgradeButton->gameObject(), "NeedFish", {20, 0}, {200, 60});
}

