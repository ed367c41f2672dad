#include "platform/host/VirtualClockFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using platform::VirtualClockFile;
constexpr engine::Micros kStart = 1'735'689'600'000'000;  // 2025-01-01 00:00 UTC

ino_t InodeOf(const fs::path& file) {
    struct stat held {};
    EXPECT_EQ(::stat(file.c_str(), &held), 0);
    return held.st_ino;
}

// Runs save the clock often; each save must read back as the time kept, whatever the file held
// before (a longer or shorter save, a file of an older run), and the saves of a running game
// must write over the file rather than make a new one each time.
TEST(VirtualClockFile, EverySaveReadsBackAndRunningSavesWriteOverTheFileInPlace) {
    const fs::path dir = fs::path(testing::TempDir()) / ("pawstreet-clock-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / VirtualClockFile::kFileName;
    const auto resumesAt = [&] { return VirtualClockFile::Load(dir).resumeAt; };

    // A file an older run wrote without padding is replaced whole, not written over.
    std::ofstream(file) << R"({"utcMicros":)" << kStart << R"(,"cleanExit":true})" << "\n";
    VirtualClockFile::Save(dir, kStart + 1, false);
    EXPECT_EQ(resumesAt(), kStart + 1 + VirtualClockFile::kKeepEveryMicros);

    const ino_t running = InodeOf(file);
    for (const engine::Micros at : {kStart + 10'000'000, kStart + 20'000'000}) {
        VirtualClockFile::Save(dir, at, false);
        EXPECT_EQ(InodeOf(file), running);
        EXPECT_EQ(resumesAt(), at + VirtualClockFile::kKeepEveryMicros);  // a killed run starts past it
    }
    VirtualClockFile::Save(dir, kStart + 25'000'000, true);
    EXPECT_EQ(resumesAt(), kStart + 25'000'000);  // a clean exit resumes exactly there
    VirtualClockFile::Save(dir, kStart + 30'000'000, false);
    EXPECT_EQ(resumesAt(), kStart + 30'000'000 + VirtualClockFile::kKeepEveryMicros);
    fs::remove_all(dir);
}

}  // namespace
