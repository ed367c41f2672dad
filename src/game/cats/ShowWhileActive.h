#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

// Shows another object exactly while its own object is active: the stage's slot targets follow
// the slot choice's buttons, wherever the choice is opened or closed.
class ShowWhileActive : public engine::Behaviour {
public:
    engine::GameObject* shown = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
