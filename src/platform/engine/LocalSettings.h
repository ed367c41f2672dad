#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The few settings kept on the device (chat on or off, the two volumes): a JSON object in
// <config dir>/settings.json. Every Set writes the whole file atomically. A missing, unreadable
// or corrupt file gives the defaults and one log line, never a crash; the next Set replaces it.
// The file is (re)read when first used and whenever the config dir has changed.
class LocalSettings {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // A key holding something other than a number reads as the default.
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static bool HasKey(const std::string& key);

    static std::filesystem::path FilePath();
};

}  // namespace engine
