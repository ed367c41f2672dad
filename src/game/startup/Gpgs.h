#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/BackendClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/signin/SignInClient.h"

class Server;

// The device's sign-in client: signs the player in and then signs in to the service by federation.
class Gpgs : public engine::Behaviour {
public:
    // The platform services this one calls, handed over by the scene.
    platform::SignInClient* signIn = nullptr;
    platform::BackendClient* backend = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;

    void GPGSLogin();
    std::optional<std::string> GetTokens();  // the ID token, or nothing when not signed in

protected:
    void Awake() override;
    void Register(engine::Registry& registry) override;

private:
    void SignInToService();  // federation with the device's ID token
};
