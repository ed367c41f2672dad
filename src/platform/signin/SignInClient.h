#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/signin/LocalIdentity.h"

namespace platform {

struct SignInConfig {
    bool requestIdToken = false;  // without it GetIdToken() stays empty
    bool debugLog = false;        // a log line per step (never the secret or the token)
};

// The device's games sign-in. On the desktop the device user is the OS user: the first sign-in
// makes a local identity in <data dir>/signin_identity.json (see LocalIdentity) and every later
// one, in this run or the next, signs in with it, so the ID token, and with it the backend
// account it reaches by federation, stays the same.
//
// SignIn answers later, never inside the call: the callback runs in the next Poll(), which the
// frame calls first thing (the app adds it as an engine frame-start hook). A headless run's
// outcome therefore depends on frames only, never on how fast the machine is.
class SignInClient {
public:
    static constexpr const char* kIdentityFileName = "signin_identity.json";

    SignInClient();  // the identity file in engine::Paths::DataDir() as it is now

    void Configure(const SignInConfig& config);
    bool IsSignedIn() const { return signedIn_; }
    // Starts a sign-in; `done(success)` runs in a later Poll().
    void SignIn(std::function<void(bool success)> done);
    // The ID token while signed in with an ID token requested; otherwise empty.
    std::string GetIdToken() const;
    // From now on GetIdToken() answers a short-lived token for `audience`, signed by this
    // device's Ed25519 key (the identity's secret is its seed), as a shared server demands
    // (see backend/DeviceToken.h); a fresh one on every call.
    void SignDeviceTokensFor(std::string audience) { deviceTokenAudience_ = std::move(audience); }

    // Makes every sign-in answer "refused" (as a player cancelling the sign-in would) until
    // switched back. Tests and the headless driver use it to reach the game's failure path.
    void SetRefuses(bool refuses) { refuses_ = refuses; }

    // Answers the sign-ins started before this call; one started by a callback waits for the next.
    void Poll();

private:
    bool Attempt();
    void Trace(const std::string& line) const;

    std::filesystem::path identityFile_;
    SignInConfig config_;
    bool refuses_ = false;
    bool signedIn_ = false;
    std::optional<LocalIdentity> identity_;
    std::string deviceTokenAudience_;  // empty: the identity's own opaque token
    std::vector<std::function<void(bool)>> waiting_;
};

}  // namespace platform
