#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// The ring of coins that fly from a tap to the gold counter.
class CoinMoveManager : public engine::Behaviour {
public:
    // Coins
    std::vector<engine::GameObject*> coins;
    int coinsNumber = 0;

    void SetCoin();

protected:
    void Register(engine::Registry& registry) override;
};
