/*
 * Turns the gauge level into the tap multiplier and switches the gauge's effects. GoldManager
 * moves currrentLevel and isDecrease; CheckCombo reads them and writes the result back to its
 * gaugeFigures.
 */
#include "game/economy/GaugeManager.h"

#include <algorithm>

#include "game/cats/CatCaching.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "platform/engine/Registry.h"

void GaugeManager::CheckCombo() {
    // Level 3 gives 2 steps and a factor of 1.2. While draining, the factor stays at the top value
    // whatever the level has fallen to.
    const int steps = isDecrease ? gaugeMaxLevel : std::min(currrentLevel - 1, 7);
    goldManager->gaugeFigures = 1 + 0.1f * static_cast<float>(steps);
}

void GaugeManager::SetGaugeMaxLevel() {
    // Counts on from the field's present value: from the initial 1, three filled slots give 4.
    for (int cat : catCaching->catLayout)
        if (cat != -1) ++gaugeMaxLevel;
}

void GaugeManager::ActiveGaugeEffect(int num, bool isStart) {
    if (num < 0 || num >= static_cast<int>(gaugeEffect.size()) || num >= static_cast<int>(gaugeEffectAnim.size()))
        return;  // no such effect
    if (isStart) {
        gaugeEffect[num]->SetActive(true);
        gaugeEffectAnim[num]->SetInteger("State", 10);
    } else if (gaugeEffect[num]->activeSelf()) {
        // Stopping only changes the animation state; the object itself stays active.
        gaugeEffectAnim[num]->SetInteger("State", 1);
    }
}

int GaugeManager::ReturnMapCatLimit() {
    if (MapManager::mapLevel == 1) return 3;
    if (MapManager::mapLevel == 2) return 5;
    return 7;
}

void GaugeManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("GaugeManager", *this);
    entry.Field("currrentLevel", currrentLevel);
    entry.Field("gaugeMaxLevel", gaugeMaxLevel);
    entry.Field("isDecrease", isDecrease);
    entry.Object("bonusGold", bonusGold);
    entry.Object("gaugeEffect", gaugeEffect);
    entry.Object("gaugeEffectAnim", gaugeEffectAnim);
    entry.Object("musicNotes", musicNotes);
    entry.Op("CheckCombo", [this] { CheckCombo(); });
    entry.Op("SetGaugeMaxLevel", [this] { SetGaugeMaxLevel(); });
    entry.Op("ActiveGaugeEffect", [this](int num, bool isStart) { ActiveGaugeEffect(num, isStart); });
    entry.Op("ReturnMapCatLimit", [this] { return ReturnMapCatLimit(); });
}
