#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

// One flying coin; restarts its flight whenever it is shown.
class CoinMove : public engine::Behaviour {
public:
    // Where every coin flies: the gold counter, in the coins' own space.
    engine::Vector3 target{-314, -57.1f, 0};
    bool flying = false;

protected:
    static constexpr float kSpeed = 1200;  // units per second; the flight takes about half a second
    void OnEnable() override;
    void Update() override;
};
