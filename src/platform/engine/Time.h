#pragma once
#include <cstdint>

#include "platform/engine/Routine.h"

namespace engine {

// The frame clock. It advances only when the Engine runs a frame, by the step the driver gives
// (the window: the real frame time; headless: a fixed step), in whole microseconds, so timed
// waits land on exact frames. frameCount is 0 before the first frame.
class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaMicros_) / 1e6f; }
    static float time() { return static_cast<float>(static_cast<double>(nowMicros_) / 1e6); }
    static Micros deltaMicros() { return deltaMicros_; }
    static Micros timeMicros() { return nowMicros_; }
    static std::uint64_t frameCount() { return frameCount_; }

private:
    friend class Engine;
    static void Reset() { nowMicros_ = deltaMicros_ = 0, frameCount_ = 0; }
    static void Advance(Micros delta) {
        deltaMicros_ = delta;
        nowMicros_ += delta;
        ++frameCount_;
    }
    static inline Micros nowMicros_ = 0;
    static inline Micros deltaMicros_ = 0;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace engine
