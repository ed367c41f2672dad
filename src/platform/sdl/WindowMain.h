#pragma once
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace sdl {

// Plays `engine`'s current scene in a window until the game quits or the window is closed;
// prints what went wrong (no display, with advice) to stderr. Returns the exit status. `cover`
// says what covers the whole screen at the moment (see WindowApp::Options).
int RunWindow(engine::Engine& engine, std::function<std::string()> cover = {});

// The desktop's clipboard: true when it took the text.
bool CopyToClipboard(const std::string& text);

}  // namespace sdl
