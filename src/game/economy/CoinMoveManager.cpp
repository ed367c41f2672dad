/*
 * Publishes the coin list and its count to the registry; SetCoin has an empty body and changes
 * nothing.
 */
#include "game/economy/CoinMoveManager.h"

#include "platform/engine/Registry.h"

void CoinMoveManager::SetCoin() {}

void CoinMoveManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CoinMoveManager", *this);
    entry.Field("coinsNumber", coinsNumber);
    entry.Object("coins", coins);
    entry.Op("SetCoin", [this] { SetCoin(); });
}
