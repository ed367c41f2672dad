#pragma once
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

struct ConsoleSession {
    std::string operatorName;
    std::string csrfToken;  // every form of this session carries it; a post without it is refused
    std::chrono::steady_clock::time_point expiresAt;
};

// Signed-in operators by the digest of their session cookie, so the table never holds a usable
// cookie. Sessions live in memory: a restart signs every operator out.
class ConsoleSessions {
public:
    explicit ConsoleSessions(std::chrono::seconds lifetime = std::chrono::hours(8)) : lifetime_(lifetime) {}

    // The new session's cookie value.
    std::string Open(const std::string& operatorName);
    std::optional<ConsoleSession> Find(const std::string& cookie);
    void Close(const std::string& cookie);

private:
    const std::chrono::seconds lifetime_;
    std::mutex mutex_;
    std::unordered_map<std::string, ConsoleSession> sessions_;
};

}  // namespace server
