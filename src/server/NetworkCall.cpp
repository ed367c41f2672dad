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

bool RunsInline(const ServerContext& context, const std::string& operation) {
    return operation != "FederationSignIn" && context.service->QueuesWrites(operation);
}

void RunNetworkCall(ServerContext& context, const std::string& operation, const std::string& body,
                    const std::string& accessToken, backend::Service::ReplyHandler done) {
    if (operation != "FederationSignIn") return context.service->SubmitText(operation, body, accessToken, std::move(done));
    json request = json::parse(body, nullptr, false);
    if (!request.is_object() || !request.contains("idToken") || !request["idToken"].is_string()) {
        // the service names what is wrong
        return context.service->SubmitText(operation, body, accessToken, std::move(done));
    }
    std::string why;
    const int64_t now = backend::SystemClockMicros() / 1000000;
    auto device = backend::VerifyDeviceToken(request["idToken"], context.options.audience, now, why);
    if (!device) {
        context.metrics.RecordRefusal("id_token");
        LogLine("refused", {{"reason", "id_token"}, {"why", why}});
        return done(backend::Reply::Error("401", "the ID token is not valid: " + why));
    }
    request["idToken"] = kDeviceIdentityPrefix + device->publicKeyHex;
    context.service->Submit(operation, std::move(request), accessToken,
                            [done = std::move(done), subject = device->subject,
                             key = device->publicKeyHex.substr(0, 16)](backend::Reply reply) {
                                if (reply.IsSuccess()) LogLine("signed_in", {{"subject", subject}, {"key", key}});
                                done(std::move(reply));
                            });
}

}  // namespace server
