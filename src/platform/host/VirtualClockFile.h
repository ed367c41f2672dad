#pragma once
#include <filesystem>
#include <optional>

#include "platform/engine/Routine.h"

namespace platform {

// Headless runs keep their virtual clock in the data directory, so the next run continues from
// where this one stopped: a script's outcome never depends on the real time between runs, and
// a restart never sees the clock run backwards.
class VirtualClockFile {
public:
    static constexpr const char* kFileName = "virtual_clock.json";

    // The time the last run stopped at, if the data directory has one.
    static std::optional<engine::Micros> Load(const std::filesystem::path& dataDir);
    static void Save(const std::filesystem::path& dataDir, engine::Micros now);
};

}  // namespace platform
