#include "server/NetworkCall.h"

#include "backend/Clock.h"
#include "backend/DeviceToken.h"
#include "server/ServerLog.h"

namespace server {

using nlohmann::json;

namespace {

// The federation identity the service keeps for a device: its public key, so that an account
// is bound to the key that first signed in and only tokens that key signs reach it again.
constexpr const char* kDeviceIdentityPrefix = "device-ed25519:";

}  // namespace

backend::Reply RunNetworkCall(ServerContext& context, const std::string& operation, const std::string& body,
                              const std::string& accessToken) {
    if (operation != "FederationSignIn") return context.service->CallText(operation, body, accessToken);
    json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("idToken") || !request["idToken"].is_string()) {
        return context.service->CallText(operation, body, accessToken);  // the service names what is wrong
    }
    std::string why;
    const int64_t now = backend::SystemClockMicros() / 1000000;
    auto device = backend::VerifyDeviceToken(request["idToken"], context.options.audience, now, why);
    if (!device) {
        context.metrics.RecordRefusal("id_token");
        LogLine("refused", {{"reason", "id_token"}, {"why", why}});
        return backend::Reply::Error("401", "the ID token is not valid: " + why);
    }
    request["idToken"] = kDeviceIdentityPrefix + device->publicKeyHex;
    backend::Reply reply = context.service->Call(operation, request, accessToken);
    if (reply.IsSuccess()) LogLine("signed_in", {{"subject", device->subject}, {"key", device->publicKeyHex.substr(0, 16)}});
    return reply;
}

}  // namespace server
