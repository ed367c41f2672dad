#include "platform/engine/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace engine {

namespace {
std::optional<std::filesystem::path>& Root() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path Home() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) return user->pw_dir;
    return ".";
}

// The XDG variable when it holds an absolute path (relative ones are to be ignored), else the
// fallback under the home directory.
std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
    return Home() / fallbackUnderHome;
}
}  // namespace

std::filesystem::path Paths::DataDir() {
    if (Root()) return *Root() / "data";
    return XdgDir("XDG_DATA_HOME", ".local/share") / "pawstreet";
}

std::filesystem::path Paths::ConfigDir() {
    if (Root()) return *Root() / "config";
    return XdgDir("XDG_CONFIG_HOME", ".config") / "pawstreet";
}

void Paths::UseRoot(std::filesystem::path root) { Root() = std::move(root); }

void Paths::UseDefaults() { Root().reset(); }

}  // namespace engine
