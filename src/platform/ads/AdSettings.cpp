/*
 * Reads the ad settings from a JSON file and accepts them only if every member is there and has
 * the right type. The helpers throw a Fault at the first bad member; LoadAdSettings catches it,
 * puts the file name in front and returns nothing, so a caller never gets half-filled settings.
 */
#include "platform/ads/AdSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

struct Fault {
    std::string what;
};

// The key is checked first because operator[] on a const JSON object must not be given a missing
// key.
const nlohmann::json& Member(const nlohmann::json& root, const char* key) {
    if (!root.contains(key)) throw Fault{std::string("\"") + key + "\" is missing"};
    return root[key];
}

std::string AdUnit(const nlohmann::json& root, const char* key) {
    const auto& value = Member(root, key);
    if (!value.is_string() || value.get<std::string>().empty())
        throw Fault{std::string("\"") + key + "\" must be a non-empty text"};
    return value.get<std::string>();
}

}  // namespace

std::optional<AdSettings> LoadAdSettings(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad syntax gives a discarded value, which is not an object; an empty
    // file therefore ends in the same error as a list at the root.
    const auto root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object()) {
        error = name + ": not a JSON object";
        return std::nullopt;
    }
    try {
        AdSettings settings;
        const auto& testMode = Member(root, "testMode");
        if (!testMode.is_boolean()) throw Fault{"\"testMode\" must be true or false"};
        settings.testMode = testMode.get<bool>();
        // Both units are required whatever testMode says: an empty userAdUnitId fails even in test
        // mode.
        settings.testAdUnitId = AdUnit(root, "testAdUnitId");
        settings.userAdUnitId = AdUnit(root, "userAdUnitId");
        const auto& devices = Member(root, "testDeviceIds");
        if (!devices.is_array()) throw Fault{"\"testDeviceIds\" must be a list of texts"};
        // An empty list passes; one entry that is not text rejects the whole file.
        for (const auto& device : devices) {
            if (!device.is_string()) throw Fault{"\"testDeviceIds\" must be a list of texts"};
            settings.testDeviceIds.push_back(device.get<std::string>());
        }
        return settings;
    } catch (const Fault& fault) {
        error = name + ": " + fault.what;
        return std::nullopt;
    }
}

}  // namespace platform
