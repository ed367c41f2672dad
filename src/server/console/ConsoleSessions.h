#pragma once
#include "backend/Service.h"

#include <chrono>
#include <optional>
#include <string>

namespace server {

struct ConsoleSession {
    std::string operatorName;
    std::string csrfToken;  // every form of this session carries it; a post without it is refused
};

// Signed-in operators, kept in the players' store by the digest of their session cookie: they
// outlast a restart, every node sharing the store knows them, and neither the store nor a copy
// of it holds a usable cookie. The CSRF token is derived from the cookie, so it is never stored.
class ConsoleSessions {
public:
    explicit ConsoleSessions(backend::Service& service, std::chrono::seconds lifetime = std::chrono::hours(8))
        : service_(service), lifetime_(lifetime) {}

    // The new session's cookie value.
    std::string Open(const std::string& operatorName);
    std::optional<ConsoleSession> Find(const std::string& cookie);
    void Close(const std::string& cookie);

private:
    backend::Service& service_;
    const std::chrono::seconds lifetime_;
};

}  // namespace server
