#include "game/economy/FishManager.h"

#include <string>

#include "platform/engine/Registry.h"

void FishManager::FishManagerStart() { RefreshFish(); }

void FishManager::RefreshFish() {
    if (fishText) fishText->text = std::to_string(fish);
}

void FishManager::RefreshFish(int needFish) {
    fish -= needFish;
    RefreshFish();
}

void FishManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("FishManager", *this);
    entry.Field("fish", fish);
    entry.Object("fishText", fishText);
    entry.Op("FishManagerStart", [this] { FishManagerStart(); });
    entry.Op("RefreshFish", [this] { RefreshFish(); });
}
