/*
 * Publishes the logo image through the registry; starting up does nothing.
 */
#include "game/economy/Logo.h"

#include "platform/engine/Registry.h"

void Logo::Start() {}

void Logo::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Logo", *this);
    entry.Object("logoImage", logoImage);
}
