#pragma once
#include <string>
#include <vector>

namespace sdl {

// Shows why the game cannot start in a message box, for a player who started it from a desktop
// and never sees stderr. Does nothing where there is no display.
void ShowStartupError(const std::vector<std::string>& lines);

}  // namespace sdl
