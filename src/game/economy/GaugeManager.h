#pragma once
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class CatCaching;
class GoldManager;
class MapManager;
class SoundManger;
class UIManager;

// Levels, multiplier and effects of the donation gauge (the combo meter).
class GaugeManager : public engine::Behaviour {
public:
    // Donation gauge
    int currrentLevel = 1;
    int gaugeMaxLevel = 1;
    bool isDecrease = false;
    engine::Text* bonusGold = nullptr;
    std::vector<engine::GameObject*> gaugeEffect;
    std::vector<engine::Animator*> gaugeEffectAnim;
    std::vector<engine::ParticleSystem*> musicNotes;  // 0 the lead cat, s + 1 stage slot s
    engine::SpriteId normalGauge;
    engine::SpriteId rainbowGauge;

    // The managers this one calls, wired by the scene.
    GoldManager* goldManager = nullptr;
    MapManager* mapManager = nullptr;
    CatCaching* catCaching = nullptr;
    SoundManger* soundManger = nullptr;
    UIManager* uIManager = nullptr;

    void CheckCombo();
    void SetGaugeMaxLevel();
    void ActiveGaugeEffect(int num, bool isStart);
    int ReturnMapCatLimit();

protected:
    void Register(engine::Registry& registry) override;
};
