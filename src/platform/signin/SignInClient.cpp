/*
 * Queues sign-in requests and answers them from Poll, using the identity file as the account. The
 * first successful attempt loads or creates the identity, which then stays in memory for later
 * attempts and for GetIdToken. The token is either the identity's own or one signed for an
 * audience.
 */
#include "platform/signin/SignInClient.h"

#include "backend/Clock.h"
#include "backend/DeviceToken.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"

#include <utility>

namespace platform {

SignInClient::SignInClient() : identityFile_(engine::Paths::DataDir() / kIdentityFileName) {}

void SignInClient::Configure(const SignInConfig& config) {
    config_ = config;
    Trace(std::string("configured, ID token ") + (config.requestIdToken ? "requested" : "not requested"));
}

void SignInClient::SignIn(std::function<void(bool success)> done) { waiting_.push_back(std::move(done)); }

std::string SignInClient::GetIdToken() const {
    if (!signedIn_ || !config_.requestIdToken || !identity_) return {};
    if (deviceTokenAudience_.empty()) return identity_->IdToken();
    // The server checks the expiry on the real clock, so the token is dated by it too.
    const int64_t now = backend::SystemClockMicros() / 1000000;
    return backend::SignDeviceToken(identity_->secret, identity_->subject, deviceTokenAudience_, now);
}

void SignInClient::Poll() {
    if (waiting_.empty()) return;
    // Taking the queue out first lets a callback call SignIn: adding to the vector being walked
    // could invalidate the loop.
    auto answering = std::exchange(waiting_, {});
    for (auto& done : answering) {
        const bool success = Attempt();
        if (done) done(success);
    }
}

bool SignInClient::Attempt() {
    if (refuses_) {
        Trace("sign-in refused");
        return false;
    }
    // After a failed load identity_ stays empty, so the next attempt goes to the file again.
    if (!identity_) {
        std::string error;
        identity_ = LoadOrCreateIdentity(identityFile_, error);
        if (!identity_) {
            engine::Debug::LogError("sign-in failed: " + error);
            return false;
        }
    }
    signedIn_ = true;
    Trace("signed in as local user " + identity_->subject);
    return true;
}

void SignInClient::Trace(const std::string& line) const {
    if (config_.debugLog) engine::Debug::Log("[sign-in] " + line);
}

}  // namespace platform
