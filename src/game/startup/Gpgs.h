#pragma once
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

class Server;

// The device's sign-in client: signs the player in and then signs in to the service by federation.
class Gpgs : public engine::Behaviour {
public:
    // The managers this one calls, wired by the scene.
    Server* server = nullptr;

    void GPGSLogin();
    std::optional<std::string> GetTokens();  // the ID token, or nothing when not signed in

protected:
    void Awake() override;
    void Register(engine::Registry& registry) override;
};
