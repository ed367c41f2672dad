#pragma once
#include "platform/engine/Behaviour.h"

// The share button.
class Share : public engine::Behaviour {
public:
    void ShareURL();

protected:
    void Register(engine::Registry& registry) override;
};
