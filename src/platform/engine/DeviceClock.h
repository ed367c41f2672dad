#pragma once
#include <atomic>

#include "platform/engine/Routine.h"

namespace engine {

// The device's wall clock, UTC microseconds since the Unix epoch. In the window it is the real
// clock; headless runs switch it to a virtual clock that moves only with simulated time (each
// frame's step, the driver's clock jumps), so a script's outcome never depends on how fast the
// machine ran it. The embedded backend reads the same clock.
class DeviceClock {
public:
    static Micros Now();
    static Micros RealNow();
    static void UseVirtual(Micros start);
    static void UseReal();
    static bool IsVirtual() { return virtual_.load(); }
    // Moves the virtual clock on (the real clock ignores it).
    static void Advance(Micros delta);

private:
    static inline std::atomic<bool> virtual_{false};
    static inline std::atomic<Micros> virtualNow_{0};
};

}  // namespace engine
