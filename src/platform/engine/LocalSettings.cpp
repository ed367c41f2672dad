/*
 * Holds the settings in memory as one JSON object and mirrors it to a file. Getters and setters go
 * through Loaded, which reads the file on first use or when its path has changed; a setter that
 * changes a value then saves the whole object.
 */
#include "platform/engine/LocalSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonValue.h"
#include "platform/engine/Paths.h"

namespace engine {

namespace {
struct Store {
    std::filesystem::path path;
    nlohmann::json values = nlohmann::json::object();
    bool loaded = false;
};

Store& Loaded() {
    static Store store;
    const std::filesystem::path path = LocalSettings::FilePath();
    if (store.loaded && store.path == path) return store;
    // Marked as loaded before the file is read, so a missing or corrupt file is logged once and
    // the empty object stays in use, instead of each getter trying again.
    store = {path, nlohmann::json::object(), true};

    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        Debug::Log("no settings at " + path.string() + " yet; using the defaults");
        return store;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which fails is_object below; an
    // empty file ends up there too.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!in || in.bad()) {
        Debug::LogWarning("cannot read settings at " + path.string() + "; using the defaults");
    } else if (!parsed.is_object()) {
        Debug::LogWarning("settings at " + path.string() + " are corrupt; using the defaults");
    } else {
        store.values = std::move(parsed);
    }
    return store;
}

void Save(const Store& store) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    const std::string error = WriteFileAtomically(store.path, store.values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    if (!error.empty()) Debug::LogError("settings not saved: " + error);
}
}  // namespace

std::filesystem::path LocalSettings::FilePath() { return Paths::ConfigDir() / "settings.json"; }

std::string LocalSettings::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Loaded().values;
    const auto it = values.find(key);
    return it != values.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void LocalSettings::SetString(const std::string& key, const std::string& value) {
    Store& store = Loaded();
    if (store.values.contains(key) && store.values[key] == value) return;  // spare the disk a sync
    store.values[key] = value;
    Save(store);
}

float LocalSettings::GetFloat(const std::string& key, float defaultValue) {
    const auto& values = Loaded().values;
    const auto it = values.find(key);
    return it != values.end() && it->is_number() ? it->get<float>() : defaultValue;
}

void LocalSettings::SetFloat(const std::string& key, float value) {
    Store& store = Loaded();
    // JsonNumber stores 0.8f as 0.8, so the number read back from the file compares equal and the
    // write is skipped. NaN and infinity are stored as null, which GetFloat reads as the default.
    const nlohmann::json number = JsonNumber(value);
    if (store.values.contains(key) && store.values[key] == number) return;  // spare the disk a sync
    store.values[key] = number;
    Save(store);
}

bool LocalSettings::HasKey(const std::string& key) { return Loaded().values.contains(key); }

}  // namespace engine
