#pragma once
#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

// The signed-in player's access and refresh tokens, kept in one file of the data directory
// that only its owner may read (mode 0600), replaced atomically on every change. Without a
// file the tokens live in memory only (tests).
class TokenStore {
public:
    explicit TokenStore(std::filesystem::path file = {});

    std::string AccessToken() const;
    std::string RefreshToken() const;
    // False when the file could not be written; the tokens are kept in memory regardless.
    bool Save(const std::string& accessToken, const std::string& refreshToken);

private:
    bool WriteFile() const;

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::string access_;
    std::string refresh_;
};

}  // namespace platform
