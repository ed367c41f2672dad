#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/engine/Routine.h"

namespace driver {

struct HeadlessOptions {
    std::optional<std::filesystem::path> dataDir;  // --data-dir
    std::uint64_t seed = 0;                        // --seed
    engine::Micros step = 16'667;                  // --step, 1/60 s by default
    engine::Micros clockStart = 0;                 // the virtual device clock's start (UTC µs)
};

// Sets the process up for a headless run: where data lives, the random seed, and a virtual
// device clock that moves only with simulated time.
void PrepareHeadless(const HeadlessOptions& options);

}  // namespace driver
