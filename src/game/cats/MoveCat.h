#pragma once
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteRenderer.h"

class CatCaching;
class GaugeManager;

// One spectator cat: walks across the street, stops to watch the band, talks, walks on.
class MoveCat : public engine::Behaviour {
public:
    // Cat motion
    engine::GameObject* crowdCat = nullptr;
    engine::Animator* animator = nullptr;
    bool isIdle = false;
    engine::Camera* camera2 = nullptr;
    int speed = 70;
    engine::SpriteRenderer* spriteRenderer = nullptr;  // the walking sprite; may be absent
    engine::Image* chatRewardIcon = nullptr;  // reward icon in the speech bubble; may be absent
    bool isSpecialCat = false;

    // The managers this one calls, wired by the scene.
    CatCaching* catCaching = nullptr;
    GaugeManager* gaugeManager = nullptr;

    engine::Routine CheckSeconds();
    engine::Routine CheckIdle();
    void StartCheckIdleCo();
    void StopCheckIdleCo();
    void StopCheckSecondsCo();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};
