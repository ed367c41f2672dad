#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Image.h"

// The logo scene: fades the logo in and moves on to the main scene.
class Logo : public engine::Behaviour {
public:
    // Logo
    engine::Image* logoImage = nullptr;

protected:
    void Start() override;
    void Register(engine::Registry& registry) override;
};
