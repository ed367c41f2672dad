#pragma once
#include "platform/engine/Behaviour.h"

class UIManager;

// The share button: hands the game's page on and tells the player where it went.
class Share : public engine::Behaviour {
public:
    static constexpr int kNoticeCode = 7;  // the notice shows the text it is given

    UIManager* uIManager = nullptr;

    void ShareURL();

protected:
    void Register(engine::Registry& registry) override;
};
