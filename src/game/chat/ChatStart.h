#pragma once
#include "platform/engine/Behaviour.h"

class Chat;

// Refreshes the chat layout whenever its object is enabled.
class ChatStart : public engine::Behaviour {
public:
    // The managers this one calls, wired by the scene.
    Chat* chat = nullptr;

protected:
    void OnEnable() override;
    void Register(engine::Registry& registry) override;
};
