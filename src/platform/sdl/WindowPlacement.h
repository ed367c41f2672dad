#pragma once
#include <SDL_video.h>

#include <optional>

namespace sdl {

// Where the window was when the game last closed, kept in the local settings ("WindowX",
// "WindowY", "WindowWidth", "WindowHeight", "Fullscreen"), so the next start opens it there.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The kept placement when its size is one the window allows; nothing otherwise.
    static std::optional<WindowPlacement> Load();
    // Keeps where `window` is now (the size it had before going full screen, if it is).
    static void Save(SDL_Window* window);
};

// Whether a window at (x, y) would show enough of itself on one of the displays there are now
// to be moved from there (a display unplugged since leaves a kept place off every screen).
bool ShowsOnADisplay(int x, int y, int width, int height);

// The frame rate the player chose in the options ("FrameRate": 60, or 30 to save battery).
int ChosenFrameRate();

}  // namespace sdl
