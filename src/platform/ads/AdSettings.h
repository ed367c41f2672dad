#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The rewarded-video settings of a deployment, kept in data/ads.json:
//   {"testMode": true, "testAdUnitId": "...", "userAdUnitId": "...", "testDeviceIds": ["..."]}
// Test builds show test videos from the test unit; a release sets testMode false.
struct AdSettings {
    bool testMode = true;
    std::string testAdUnitId;
    std::string userAdUnitId;
    std::vector<std::string> testDeviceIds;  // named in every load request

    // The ad unit in use: the test unit in test mode, else the production one.
    const std::string& adUnitId() const { return testMode ? testAdUnitId : userAdUnitId; }
};

// Reads the settings; on a fault returns nothing and sets `error` to a line naming the file and
// the member (ads.json: "testMode" must be true or false).
std::optional<AdSettings> LoadAdSettings(const std::filesystem::path& file, std::string& error);

}  // namespace platform
