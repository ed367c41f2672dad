#pragma once
#include <SDL_rect.h>

namespace sdl {

// The game is laid out on a 1080 x 1920 portrait canvas.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

// The canvas scaled to fit an output of another shape, centred, with black bars on the sides
// (a wide window) or above and below (a tall one). Input and drawing use the same mapping, so
// a tap lands on what is drawn under it at every window size.
struct Letterbox {
    float scale = 1;
    SDL_Rect viewport{0, 0, kCanvasWidth, kCanvasHeight};  // the canvas's area on the output

    static Letterbox Fit(int outputWidth, int outputHeight, int canvasWidth = kCanvasWidth,
                         int canvasHeight = kCanvasHeight);

    SDL_FPoint ToCanvas(SDL_FPoint output) const;
    SDL_FPoint ToOutput(SDL_FPoint canvas) const;
    // Whether an output point falls on the canvas rather than on a bar.
    bool OnCanvas(SDL_FPoint output) const;
};

}  // namespace sdl
