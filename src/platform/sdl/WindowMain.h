#pragma once

namespace engine {
class Engine;
}

namespace sdl {

// Plays `engine`'s current scene in a window until the game quits or the window is closed;
// prints what went wrong (no display, with advice) to stderr. Returns the exit status.
int RunWindow(engine::Engine& engine);

}  // namespace sdl
