/*
 * Stores the frame rate choice as "30" or "60" and shows it on a toggle at start; an unchanged
 * choice is not written again.
 */
#include "game/economy/BatterySaver.h"

#include "platform/engine/LocalSettings.h"
#include "platform/engine/Registry.h"

void BatterySaver::SetBatterySaver(bool on) {
    if (on == IsOn()) return;
    engine::LocalSettings::SetString("FrameRate", on ? "30" : "60");
}

bool BatterySaver::IsOn() { return engine::LocalSettings::GetString("FrameRate") == "30"; }

void BatterySaver::Start() {
    // Set without notifying, so restoring the stored choice is not reported as a change.
    if (batterySaverToggle) batterySaverToggle->SetIsOnWithoutNotify(IsOn());
}

void BatterySaver::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("BatterySaver", *this);
    entry.Object("batterySaverToggle", batterySaverToggle);
    entry.Op("SetBatterySaver", [this](bool on) { SetBatterySaver(on); });
}
