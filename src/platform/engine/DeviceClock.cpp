/*
 * Gives the time from the system clock or from a stored virtual time, as one atomic flag selects.
 */
#include "platform/engine/DeviceClock.h"

#include <chrono>

namespace engine {

Micros DeviceClock::RealNow() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Micros DeviceClock::Now() { return virtual_ ? virtualNow_.load() : RealNow(); }

void DeviceClock::UseVirtual(Micros start) {
    // The start is stored before the flag, so a thread that sees virtual mode does not read an
    // earlier time.
    virtualNow_ = start;
    virtual_ = true;
}

void DeviceClock::UseReal() { virtual_ = false; }

void DeviceClock::Advance(Micros delta) {
    if (virtual_) virtualNow_ += delta;
}

}  // namespace engine
