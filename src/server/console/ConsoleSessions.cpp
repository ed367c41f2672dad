/*
 * Opens, finds and closes sessions, using the digest of the cookie as the key in the store. The
 * cookie itself goes only to the caller.
 */
#include "server/console/ConsoleSessions.h"

#include "backend/Credentials.h"

namespace server {

namespace {

// A value of our own making (64 hex digits) is the only cookie worth a look in the store.
bool IsCookie(const std::string& cookie) {
    return cookie.size() == 64 && cookie.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// The prefix matters: without it the token would equal the digest that is the session's key in the
// store.
std::string CsrfTokenOf(const std::string& cookie) { return backend::DigestHex("csrf:" + cookie); }

}  // namespace

std::string ConsoleSessions::Open(const std::string& operatorName) {
    const std::string cookie = backend::RandomHex(32);
    // Expiry is in microseconds: the default 8 hours adds 28,800,000,000 to the service's clock.
    const int64_t expiresAt = service_.Now() + std::chrono::duration_cast<std::chrono::microseconds>(lifetime_).count();
    service_.OpenConsoleSession({backend::DigestHex(cookie), operatorName, expiresAt});
    return cookie;
}

std::optional<ConsoleSession> ConsoleSessions::Find(const std::string& cookie) {
    if (!IsCookie(cookie)) return std::nullopt;
    auto session = service_.FindConsoleSession(backend::DigestHex(cookie));
    if (!session) return std::nullopt;
    return ConsoleSession{session->operatorName, CsrfTokenOf(cookie)};
}

void ConsoleSessions::Close(const std::string& cookie) { service_.CloseConsoleSession(backend::DigestHex(cookie)); }

}  // namespace server
