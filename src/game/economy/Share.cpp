#include "game/economy/Share.h"

#include "game/economy/StoreLinks.h"
#include "platform/engine/Registry.h"
#include "platform/share/ShareSheet.h"

void Share::ShareURL() { platform::ShareSheet::Share(kStorePageUrl); }

void Share::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Share", *this);
    entry.Op("ShareURL", [this] { ShareURL(); });
}
