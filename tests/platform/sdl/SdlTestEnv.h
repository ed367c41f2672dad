#pragma once
#include <cstdlib>

// Tests never need a display or a sound card: SDL's offscreen video and dummy audio drivers
// stand in, unless a test (the Xvfb smoke test) chose another driver first.
inline void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}
