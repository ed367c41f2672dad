#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Toggle.h"

// The options screen's battery saver: on, the window draws 30 frames a second instead of 60
// (the "FrameRate" local setting, which the window reads every frame).
class BatterySaver : public engine::Behaviour {
public:
    engine::Toggle* batterySaverToggle = nullptr;

    void SetBatterySaver(bool on);
    static bool IsOn();

protected:
    void Start() override;
    void Register(engine::Registry& registry) override;
};
