/*
 * Holds a pair of tokens in memory behind one mutex and mirrors it to a JSON file. Construction
 * reads the file once and later reads come from memory alone, while Save changes memory first and
 * then the file.
 */
#include "platform/backend/TokenStore.h"

#include "platform/engine/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

TokenStore::TokenStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // A damaged file (not JSON, or a member that is not text) only means signing in afresh.
    const auto stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (!stored.is_object()) return;
    // Both tokens are taken or neither, so a file with one member missing leaves the store as
    // empty as having no file.
    const auto access = stored.find("access_token");
    const auto refresh = stored.find("refresh_token");
    if (access == stored.end() || refresh == stored.end() || !access->is_string() || !refresh->is_string()) return;
    access_ = access->get<std::string>();
    refresh_ = refresh->get<std::string>();
}

std::string TokenStore::AccessToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return access_;
}

std::string TokenStore::RefreshToken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return refresh_;
}

bool TokenStore::Save(const std::string& accessToken, const std::string& refreshToken) {
    // Held through the file write too, so concurrent saves reach the file in the order they reach
    // memory.
    std::lock_guard<std::mutex> lock(mutex_);
    access_ = accessToken;
    refresh_ = refreshToken;
    return file_.empty() || WriteFile();
}

bool TokenStore::WriteFile() const {
    const std::string text = nlohmann::json{{"access_token", access_}, {"refresh_token", refresh_}}.dump();
    return engine::WriteFileAtomically(file_, text, 0600).empty();
}

}  // namespace platform
