#include "game/economy/Share.h"

#include "platform/engine/Registry.h"

void Share::ShareURL() {}

void Share::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Share", *this);
    entry.Op("ShareURL", [this] { ShareURL(); });
}
