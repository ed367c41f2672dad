// The local settings file as the game reads it: any file gives values or the defaults.
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Paths.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("pawstreet-settings-fuzz-" + std::to_string(getpid()));
        engine::Paths::UseRoot(dir);
        return dir;
    }();
    std::filesystem::create_directories(engine::LocalSettings::FilePath().parent_path());
    std::ofstream(engine::LocalSettings::FilePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Paths::UseRoot(root);  // a changed dir makes the next read take the file afresh
    engine::LocalSettings::GetString("ChatOn");
    engine::LocalSettings::GetFloat("BGVolume", 0.5f);
    engine::LocalSettings::HasKey("SfxVolume");
    return 0;
}
