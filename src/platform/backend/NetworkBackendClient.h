#pragma once
#include "platform/backend/ServiceBackendClient.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Where a shared server is: "http://HOST:PORT" (TLS ends at a reverse proxy in front of it).
struct ServerAddress {
    std::string host;
    uint16_t port = 0;
    // Nothing when `url` is not of that form.
    static std::optional<ServerAddress> Parse(const std::string& url);
};

// The backend client that talks to a pawstreet-server: the same contract as the embedded
// client (see ServiceBackendClient); each call is one HTTP request, chat events arrive over a
// WebSocket while the player is in a channel and are handed to the game inside PollChat. A
// server that cannot be reached, or does not answer in time, answers "503" like a backend
// that is down. The service clock is the server's real clock: it cannot be moved from here.
class NetworkBackendClient : public ServiceBackendClient {
public:
    NetworkBackendClient(ServerAddress server, BackendClientOptions options);
};

}  // namespace platform
