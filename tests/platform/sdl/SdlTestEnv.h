#pragma once
#include <cstdlib>

// Tests never need a display or a sound card: SDL's offscreen video and dummy audio drivers
// stand in, unless a test (the Xvfb smoke test) chose another driver first. They draw with SDL's
// software renderer, also for the window's own surface: the GL stack would add nothing to test
// and its libraries leak at exit, which the sanitizers would report.
inline void UseHeadlessSdl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
}
