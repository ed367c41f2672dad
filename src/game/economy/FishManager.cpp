/*
 * Publishes the fish balance, its text and two operations to the registry; the start and refresh
 * methods have empty bodies, so they leave both untouched.
 */
#include "game/economy/FishManager.h"

#include "platform/engine/Registry.h"

void FishManager::FishManagerStart() {}
void FishManager::RefreshFish() {}
void FishManager::RefreshFish(int /*needFish*/) {}

void FishManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("FishManager", *this);
    entry.Field("fish", fish);
    entry.Object("fishText", fishText);
    entry.Op("FishManagerStart", [this] { FishManagerStart(); });
    entry.Op("RefreshFish", [this] { RefreshFish(); });
}
