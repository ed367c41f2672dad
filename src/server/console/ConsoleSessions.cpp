#include "server/console/ConsoleSessions.h"

#include "backend/Credentials.h"

namespace server {

std::string ConsoleSessions::Open(const std::string& operatorName) {
    const std::string cookie = backend::RandomHex(32);
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(sessions_, [now](const auto& entry) { return entry.second.expiresAt <= now; });
    sessions_[backend::DigestHex(cookie)] = {operatorName, backend::RandomHex(32), now + lifetime_};
    return cookie;
}

std::optional<ConsoleSession> ConsoleSessions::Find(const std::string& cookie) {
    if (cookie.empty()) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = sessions_.find(backend::DigestHex(cookie));
    if (found == sessions_.end()) return std::nullopt;
    if (found->second.expiresAt <= std::chrono::steady_clock::now()) {
        sessions_.erase(found);
        return std::nullopt;
    }
    return found->second;
}

void ConsoleSessions::Close(const std::string& cookie) {
    std::lock_guard<std::mutex> lock(mutex_);
    sessions_.erase(backend::DigestHex(cookie));
}

}  // namespace server
