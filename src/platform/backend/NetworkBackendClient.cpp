/*
 * Parses the server's address and builds a ServiceBackendClient that talks to it through an
 * HttpLink.
 */
#include "platform/backend/NetworkBackendClient.h"

#include "platform/backend/HttpLink.h"

namespace platform {

std::optional<ServerAddress> ServerAddress::Parse(const std::string& url) {
    constexpr std::string_view kScheme = "http://";
    if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
    std::string rest = url.substr(kScheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    const auto colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || rest.find('/') != std::string::npos) return std::nullopt;
    const std::string port = rest.substr(colon + 1);
    // Five digits at most keep std::stoi from overflowing; "99999" gets through here and fails the
    // range check below.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int number = std::stoi(port);
    if (number < 1 || number > 65535) return std::nullopt;
    return ServerAddress{rest.substr(0, colon), static_cast<uint16_t>(number)};
}

NetworkBackendClient::NetworkBackendClient(ServerAddress server, BackendClientOptions options)
    : ServiceBackendClient(std::make_unique<HttpLink>(std::move(server.host), server.port), std::move(options)) {}

}  // namespace platform
