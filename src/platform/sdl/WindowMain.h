#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sdl {

// The window's part of the command line: `--screenshot FILE --after SECONDS` (a picture of the
// scene after that much play, drawn off screen) or nothing (the game in a window).
struct WindowCommand {
    std::optional<std::string> screenshotFile;
    double afterSeconds = 0;
    std::optional<std::string> scriptFile;
};

// Reads the window's options from `args` (program name excluded); an error text when they are
// wrong.
std::optional<std::string> ParseWindowCommand(const std::vector<std::string>& args, WindowCommand& command);

// Runs the showcase scene (until the game's scene is built) in a window, or takes the
// screenshot; prints errors to stderr and returns the exit status.
int RunWindowCommand(const WindowCommand& command);

}  // namespace sdl
