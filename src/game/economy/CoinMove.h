#pragma once
#include "platform/engine/Behaviour.h"

// One flying coin; restarts its flight whenever it is shown.
class CoinMove : public engine::Behaviour {
public:

protected:
    void OnEnable() override;
    void Update() override;
};
