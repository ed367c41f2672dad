#include "game/economy/GaugeManager.h"

#include "platform/engine/Registry.h"

void GaugeManager::CheckCombo() {}
void GaugeManager::SetGaugeMaxLevel() {}
void GaugeManager::ActiveGaugeEffect(int /*num*/, bool /*isStart*/) {}
int GaugeManager::ReturnMapCatLimit() { return 0; }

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
