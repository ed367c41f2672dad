#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/Routine.h"

namespace platform {

// Headless runs keep their virtual clock in the data directory, so the next run continues from
// where this one stopped: a script's outcome never depends on the real time between runs, and
// a restart never sees the clock run backwards. The clock is kept every kKeepEveryMicros of play
// and at a clean exit; after a run that was killed the next one starts kKeepEveryMicros past the
// last time kept, so it is never behind what the killed run wrote.
class VirtualClockFile {
public:
    static constexpr const char* kFileName = "virtual_clock.json";
    static constexpr engine::Micros kKeepEveryMicros = 10'000'000;
    // Times the service can write as a date (years 2000 to 9999).
    static constexpr engine::Micros kEarliest = 946684800LL * 1000000;
    static constexpr engine::Micros kLatest = 253402300799LL * 1000000;

    struct Loaded {
        std::optional<engine::Micros> resumeAt;  // nothing: no file, or one that could not be used
        std::string problem;                     // why a file there could not be used
    };
    static Loaded Load(const std::filesystem::path& dataDir);
    // `cleanExit` false while the run goes on; the file is replaced without waiting for the disk
    // (a killed process loses nothing the kernel already has).
    static void Save(const std::filesystem::path& dataDir, engine::Micros now, bool cleanExit);
};

}  // namespace platform
