#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Slider.h"

class Server;

// The title's progress bar: how many of the start-up replies have come in, full once the game
// runs. It only reads the loader's count, so loading goes the same with or without it.
class LoadingBar : public engine::Behaviour {
public:
    Server* server = nullptr;
    engine::Slider* bar = nullptr;

protected:
    void Update() override;
};
