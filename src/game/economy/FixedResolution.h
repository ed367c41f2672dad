#pragma once
#include "platform/engine/Behaviour.h"

// Letterboxes very tall screens by shortening every camera's viewport.
class FixedResolution : public engine::Behaviour {
public:
    void UpdateResolution();
    bool CheckDevice();

protected:
    void Awake() override;
    void Register(engine::Registry& registry) override;
};
