#include "game/startup/Gpgs.h"

#include "game/startup/Server.h"
#include "platform/engine/Registry.h"

void Gpgs::Awake() {
    if (signIn) signIn->Configure({.requestIdToken = true, .debugLog = true});  // none in a scene built bare
}

void Gpgs::GPGSLogin() {
    if (signIn->IsSignedIn()) {
        SignInToService();
        return;
    }
    // The device sign-in outlives the scene: an answer after a scene reload finds nothing to do.
    signIn->SignIn(WhileAlive([this](bool success) {
        if (success)
            SignInToService();
        else
            server->StopLogin();
    }));
}

// Whether the device sign-in happened just now or earlier in this run, a refused federation ends
// the sign-in the same way: the status line asks the player to reconnect.
void Gpgs::SignInToService() {
    const Server::Reply reply = backend->FederationSignIn("google", GetTokens().value_or(""), "gpgs");
    if (reply.IsSuccess())
        server->isSuccess = true;
    else
        server->StopLogin();
}

std::optional<std::string> Gpgs::GetTokens() {
    if (!signIn->IsSignedIn()) return std::nullopt;
    return signIn->GetIdToken();
}

void Gpgs::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Gpgs", *this);
    entry.Op("GPGSLogin", [this] { GPGSLogin(); });
}
