#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Text.h"

class UIManager;

// The fish balance, the scarce currency.
class FishManager : public engine::Behaviour {
public:
    // Fish
    int fish = 0;
    engine::Text* fishText = nullptr;

    // The managers this one calls, wired by the scene.
    UIManager* uIManager = nullptr;

    void FishManagerStart();
    void RefreshFish();
    void RefreshFish(int needFish);

protected:
    void Register(engine::Registry& registry) override;
};
