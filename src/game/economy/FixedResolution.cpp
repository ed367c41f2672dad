/*
 * Publishes two operations to the registry; Awake and UpdateResolution have empty bodies, and
 * CheckDevice answers false whatever the device.
 */
#include "game/economy/FixedResolution.h"

#include "platform/engine/Registry.h"

void FixedResolution::Awake() {}
void FixedResolution::UpdateResolution() {}
bool FixedResolution::CheckDevice() { return false; }

void FixedResolution::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("FixedResolution", *this);
    entry.Op("UpdateResolution", [this] { UpdateResolution(); });
    entry.Op("CheckDevice", [this] { return CheckDevice(); });
}
