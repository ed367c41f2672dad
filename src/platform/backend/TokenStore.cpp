#include "platform/backend/TokenStore.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace platform {

TokenStore::TokenStore(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    auto stored = nlohmann::json::parse(text.str(), nullptr, false);
    if (!stored.is_object()) return;  // a damaged file only means signing in afresh
    access_ = stored.value("access_token", "");
    refresh_ = stored.value("refresh_token", "");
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
    std::lock_guard<std::mutex> lock(mutex_);
    access_ = accessToken;
    refresh_ = refreshToken;
    return file_.empty() || WriteFile();
}

bool TokenStore::WriteFile() const {
    const std::string text = nlohmann::json{{"access_token", access_}, {"refresh_token", refresh_}}.dump();
    const std::filesystem::path temporary = file_.string() + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // A leftover file keeps its old mode through O_TRUNC, so the mode is set again.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), file_.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
