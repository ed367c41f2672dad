#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Who the desktop user is to the games sign-in: a random subject id and a random secret, made on
// the first sign-in and kept in one JSON file that only its owner may read (mode 0600).
struct LocalIdentity {
    std::string subject;  // 32 hex digits; not secret, may appear in a log line
    std::string secret;   // 64 hex digits; never logged

    // The ID token the federation sign-in takes as the player's identity: opaque to the game,
    // the same for as long as the identity file lives. It is a credential: never log it.
    std::string IdToken() const;
};

// Reads the identity kept in `file`, or makes and keeps a new one when there is no file. A file
// that is there but unreadable or damaged is left alone and refused: making a new identity over
// it would cut the player off from their account for good. On failure `error` says why (never
// quoting the file's contents).
std::optional<LocalIdentity> LoadOrCreateIdentity(const std::filesystem::path& file, std::string& error);

}  // namespace platform
