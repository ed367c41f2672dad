/*
 * Applies the run's options to process-wide engine state: the data root, the random seed and the
 * device clock's starting point; options.step is not read here.
 */
#include "platform/driver/Headless.h"

#include "platform/engine/DeviceClock.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"

namespace driver {

void PrepareHeadless(const HeadlessOptions& options) {
    if (options.dataDir)
        engine::Paths::UseRoot(*options.dataDir);
    else
        engine::Paths::UseDefaults();
    engine::Random::InitState(options.seed);
    engine::DeviceClock::UseVirtual(options.clockStart);
}

}  // namespace driver
