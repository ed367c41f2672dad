/*
 * Makes the desktop user's sign-in identity once and reads it back on later runs.
 * LoadOrCreateIdentity either creates the file from kernel random bytes or tightens its mode,
 * parses it and checks both members before trusting them. Failures come back as an empty optional
 * with a reason in the error string.
 */
#include "platform/signin/LocalIdentity.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"

namespace platform {

namespace {

constexpr std::size_t kSubjectBytes = 16;
constexpr std::size_t kSecretBytes = 32;
constexpr const char* kTokenPrefix = "pawstreet-local-v1.";

// The digit count is of characters, two per byte: 16 subject bytes give 32 digits. Uppercase
// digits are refused, as RandomHex writes lowercase.
bool IsHex(const std::string& text, std::size_t digits) {
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A missing member, a wrong type or a document that is no object gives an empty string, which
// IsHex then refuses.
std::string StringMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return object[key].get<std::string>();
}

// Bytes from the kernel's random source, as lowercase hex; empty if it cannot give them.
std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    std::size_t filled = 0;
    while (filled < bytes) {
        // The kernel may give fewer bytes than asked for, so the loop continues after those
        // already filled; a call interrupted by a signal is simply repeated.
        const ssize_t got = getrandom(raw.data() + filled, bytes - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        filled += static_cast<std::size_t>(got);
    }
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : raw) {
        // High half first: byte 0xA7 becomes "a7".
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::optional<LocalIdentity> CreateIdentity(const std::filesystem::path& file, std::string& error) {
    LocalIdentity identity{RandomHex(kSubjectBytes), RandomHex(kSecretBytes)};
    if (identity.subject.empty() || identity.secret.empty()) {
        error = "no random bytes for a new sign-in identity";
        return std::nullopt;
    }
    const std::string text = nlohmann::json{{"subject", identity.subject}, {"secret", identity.secret}}.dump();
    // The write answers with an error text, empty on success. The identity is handed out after it
    // was kept, since one that was not would be lost with this run.
    error = engine::WriteFileAtomically(file, text + "\n", 0600);
    if (!error.empty()) return std::nullopt;
    return identity;
}

// An older copy, or one restored from a backup, may have lost its mode: the secret stays private.
void KeepPrivate(const std::filesystem::path& file) {
    using std::filesystem::perms;
    std::error_code ec;
    const perms mode = std::filesystem::status(file, ec).permissions();
    // Any single group or other permission bit is enough to go on and tighten the mode.
    if (ec || (mode & (perms::group_all | perms::others_all)) == perms::none) return;
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write, ec);
    if (ec)
        engine::Debug::LogWarning("sign-in identity " + file.string() + " is readable by others: " + ec.message());
    else
        engine::Debug::LogWarning("sign-in identity " + file.string() + " was readable by others; it is private again");
}

}  // namespace

std::string LocalIdentity::IdToken() const { return kTokenPrefix + subject + "." + secret; }

std::optional<LocalIdentity> LoadOrCreateIdentity(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The link itself is looked at, not its target, so a dangling symbolic link counts as present
    // and no new identity is made in its place.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        // A lookup that failed for another reason, such as a denied directory, proves nothing
        // about the file and must not lead to a new identity.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            error = "cannot look at " + file.string() + ": " + ec.message();
            return std::nullopt;
        }
        return CreateIdentity(file, error);
    }

    KeepPrivate(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed JSON yields a discarded value that is no object, so it
    // ends in the damaged-file refusal below.
    const auto stored = nlohmann::json::parse(text.str(), nullptr, false);
    const LocalIdentity identity{StringMember(stored, "subject"), StringMember(stored, "secret")};
    if (!IsHex(identity.subject, 2 * kSubjectBytes) || !IsHex(identity.secret, 2 * kSecretBytes)) {
        error = file.string() + " is damaged; move it away to start a new identity (and a new account)";
        return std::nullopt;
    }
    return identity;
}

}  // namespace platform
