/*
 * Exercises platform::LoadAdSettings three ways: on the shipped ads.json, on malformed files
 * written to the temp directory, and on a path that does not exist. A good file gives settings
 * whose adUnitId() follows testMode at the moment of the call. A bad one gives a false result and
 * a message in `error` that names the file and, where a single member is to blame, that member.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/ads/AdSettings.h"

namespace {

TEST(AdSettings, TheShippedFileChoosesTheTestUnitInTestMode) {
    std::string error;
    auto settings = platform::LoadAdSettings(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "ads.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_TRUE(settings->testMode);
    EXPECT_FALSE(settings->testAdUnitId.empty());
    EXPECT_NE(settings->testAdUnitId, settings->userAdUnitId);
    EXPECT_EQ(settings->adUnitId(), settings->testAdUnitId);
    settings->testMode = false;
    EXPECT_EQ(settings->adUnitId(), settings->userAdUnitId);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class BadAdSettings : public testing::TestWithParam<BadFile> {};

TEST_P(BadAdSettings, NameTheFileAndTheMember) {
    // The process id keeps test processes that run side by side off each other's file; the cases
    // within one process run in turn, so they can share the name.
    const auto file = std::filesystem::path(testing::TempDir()) / ("ads-" + std::to_string(getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before LoadAdSettings opens the file.
    std::ofstream(file) << GetParam().text;
    std::string error;
    EXPECT_FALSE(platform::LoadAdSettings(file, error));
    EXPECT_EQ(error, file.filename().string() + ": " + GetParam().error);
    std::filesystem::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    AdSettings, BadAdSettings,
    testing::Values(BadFile{"NotJson", "{", "not a JSON object"},
                    BadFile{"NoTestMode", R"({"testAdUnitId":"t","userAdUnitId":"u","testDeviceIds":[]})",
                            "\"testMode\" is missing"},
                    BadFile{"TestModeAsText", R"({"testMode":"true","testAdUnitId":"t","userAdUnitId":"u","testDeviceIds":[]})",
                            "\"testMode\" must be true or false"},
                    BadFile{"EmptyUserUnit", R"({"testMode":false,"testAdUnitId":"t","userAdUnitId":"","testDeviceIds":[]})",
                            "\"userAdUnitId\" must be a non-empty text"},
                    BadFile{"DeviceIdNotText", R"({"testMode":true,"testAdUnitId":"t","userAdUnitId":"u","testDeviceIds":[7]})",
                            "\"testDeviceIds\" must be a list of texts"}),
    [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST(AdSettings, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(platform::LoadAdSettings("/nonexistent/ads.json", error));
    // A file that cannot be read is reported by its whole path, while the content errors above
    // carry the bare file name.
    EXPECT_EQ(error, "cannot read /nonexistent/ads.json");
}

}  // namespace
