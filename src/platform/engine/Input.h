#pragma once
#include "platform/engine/Math.h"

namespace engine {

// What the player pressed. Drivers feed it between frames (the window from SDL events, the
// headless driver from its script); the game reads it during the frame.
class Input {
public:
    // The back key (Escape, the phone's back button) went down this frame.
    static bool BackKeyDown() { return backDown_; }
    // Where the latest touch or click was, in screen pixels, origin at the lower left.
    static Vector2 touchPosition() { return touch_; }

    // The back key goes down in the next frame.
    static void PressBack() { backPending_ = true; }
    static void SetTouchPosition(Vector2 position) { touch_ = position; }

private:
    friend class Engine;
    static void Reset() { backPending_ = backDown_ = false, touch_ = {}; }
    static void BeginFrame() { backDown_ = backPending_, backPending_ = false; }
    static void EndFrame() { backDown_ = false; }

    static inline bool backPending_ = false;
    static inline bool backDown_ = false;
    static inline Vector2 touch_{};
};

}  // namespace engine
