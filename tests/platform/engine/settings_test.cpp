/*
 * Checks that settings persist and that a damaged file or a failed write costs no more than a log
 * line. LocalSettings is static and keeps loaded values in memory, so each test gets its own
 * TempRoot and uses Reopen when it needs the values to come from disk. The fixture's sink collects
 * log lines, which lets tests count the reports as well as check the values returned.
 */
#include "platform/engine/LocalSettings.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/TempRoot.h"

namespace {

using engine::LocalSettings;

struct Settings : testing::Test {
    enginetest::TempRoot root;
    std::vector<std::string> logged;
    // Comes after logged because the sink appends to it. The destructor body restores the old sink
    // before the members are destroyed, so no message can reach a dead list.
    engine::Debug::Sink previous = engine::Debug::SetSink(
        [this](engine::Debug::Level, std::string_view message) { logged.emplace_back(message); });
    ~Settings() override { engine::Debug::SetSink(std::move(previous)); }

    // The directory is created first because an ofstream does not make missing parents. Binary
    // mode writes the bytes exactly as given.
    void WriteFile(const std::string& contents) {
        std::filesystem::create_directories(LocalSettings::FilePath().parent_path());
        std::ofstream(LocalSettings::FilePath(), std::ios::binary) << contents;
    }
    // Forces a fresh read of the file, as the next run would do.
    void Reopen() {
        engine::Paths::UseRoot(root.path / "elsewhere");
        // The key does not matter. The call makes the settings load under the other root and let
        // go of the values held for the first one; after switching back, the file is read at the
        // next access.
        LocalSettings::HasKey("x");
        engine::Paths::UseRoot(root.path);
    }
};

TEST_F(Settings, RoundTripSurvivesAReopen) {
    EXPECT_FALSE(LocalSettings::HasKey("ChatOn"));
    EXPECT_EQ(LocalSettings::GetString("ChatOn", "True"), "True");
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat("BGVolume", 0.5f), 0.5f);

    LocalSettings::SetString("ChatOn", "False");
    LocalSettings::SetFloat("SfxVolume", 0.3f);
    Reopen();
    EXPECT_TRUE(LocalSettings::HasKey("ChatOn"));
    EXPECT_EQ(LocalSettings::GetString("ChatOn", "True"), "False");
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat("SfxVolume", 0.5f), 0.3f);
    // Asking for the other type gives the default.
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat("ChatOn", 7), 7);
    // A stored number is not turned into text, nor text into a number.
    EXPECT_EQ(LocalSettings::GetString("SfxVolume", "none"), "none");

    // The write went through a temporary file that is gone now.
    for (const auto& entry : std::filesystem::directory_iterator(LocalSettings::FilePath().parent_path()))
        EXPECT_EQ(entry.path().filename(), "settings.json");
}

struct BadFile {
    const char* name;
    std::string contents;
};
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class UnusableSettingsFile : public Settings, public testing::WithParamInterface<BadFile> {};

TEST_P(UnusableSettingsFile, GivesDefaultsOneLogLineAndIsReplacedByTheNextSet) {
    WriteFile(GetParam().contents);
    Reopen();
    // Drops the line logged while Reopen visited the empty root. The bad file itself has not been
    // read yet, so its own line is still to come.
    logged.clear();
    EXPECT_EQ(LocalSettings::GetString("ChatOn", "True"), "True");
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat("BGVolume", 0.5f), 0.5f);
    EXPECT_FALSE(LocalSettings::HasKey("ChatOn"));
    EXPECT_EQ(logged.size(), 1u) << "one line for the bad file, not one per read";

    LocalSettings::SetFloat("BGVolume", 0.8f);
    // Shows that the bad file was really overwritten, not just hidden by the value in memory.
    Reopen();
    EXPECT_FLOAT_EQ(LocalSettings::GetFloat("BGVolume", 0.5f), 0.8f);
}

// The binary case gives its length explicitly because it begins with a zero byte, at which a plain
// literal would end. The last argument names each case after its name field, which therefore has
// to be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(Table, UnusableSettingsFile,
                         testing::Values(BadFile{"truncated_json", "{\"ChatOn\": \"Fa"}, BadFile{"empty", ""},
                                         BadFile{"not_an_object", "[1, 2, 3]"},
                                         BadFile{"binary_garbage", std::string("\x00\xff\xfe{", 4)}),
                         [](const testing::TestParamInfo<BadFile>& p) { return std::string(p.param.name); });

TEST_F(Settings, CorruptFileIsReportedOnce) {
    WriteFile("not json at all");
    // Cleared before Reopen, unlike in the test above, so the line for the empty root is counted
    // and the corrupt file's line is at index 1.
    logged.clear();
    Reopen();
    LocalSettings::GetString("ChatOn");
    LocalSettings::GetFloat("BGVolume");
    ASSERT_EQ(logged.size(), 2u);  // the empty "elsewhere" dir, then the corrupt file
    EXPECT_NE(logged[1].find("corrupt"), std::string::npos);
}

TEST_F(Settings, UnwritableConfigDirKeepsTheValueForThisRun) {
    // A plain file where the config dir should be: the write fails, the game goes on.
    std::filesystem::create_directories(root.path);
    // Paths puts the config directory at "config" under the root, so a file of that name keeps the
    // directory from being created.
    std::ofstream(root.path / "config") << "in the way";
    LocalSettings::SetString("ChatOn", "False");
    // Nothing reached the disk, so this answer comes from the value held in memory.
    EXPECT_EQ(LocalSettings::GetString("ChatOn", "True"), "False");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("not saved"), std::string::npos);
}

}  // namespace
