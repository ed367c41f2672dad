#pragma once
#include "platform/backend/ChatSocket.h"
#include "platform/backend/ServiceLink.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// A link to the service over HTTP: `POST /v1/<Operation>` with the request as JSON and the
// access token as a bearer header; the answer {"status","message","body"} is the service's
// reply as it is. Transport failures answer "503". While the player is in a chat channel a
// ChatSocket receives the chat events, and PollChat hands over what it has collected.
// Plain HTTP on Boost.Beast, as the chat socket: the game reaches TLS through a proxy, and the
// HTTP library with TLS and compression brought OpenSSL, zlib and brotli into every start of the
// game, a one-player game's too.
class HttpLink : public ServiceLink {
public:
    HttpLink(std::string host, uint16_t port);
    ~HttpLink() override;

    backend::Reply Call(const std::string& operation, const nlohmann::json& request,
                        const std::string& accessToken) override;
    int64_t Now() override;
    bool MoveClock(int64_t) override { return false; }

private:
    backend::Reply Post(const std::string& operation, const nlohmann::json& request, const std::string& accessToken);
    struct Connection;
    std::unique_ptr<Connection> TakeConnection();
    void GiveBack(std::unique_ptr<Connection> connection);

    const std::string host_;
    const uint16_t port_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;  // kept-alive connections, one per caller at a time
    ChatSocket chat_;
};

}  // namespace platform
