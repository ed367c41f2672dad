/*
 * Computes the largest centred area of the canvas's shape that fits an output, and converts points
 * between the two spaces by that one scale and offset.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sdl {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int canvasWidth, int canvasHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0) {  // a minimised window: nothing to map
        box.scale = 0;
        box.viewport = {0, 0, 0, 0};
        return box;
    }
    // The tighter axis decides: a 1920 x 1080 output gives min(1.78, 0.5625), so the viewport is
    // 608 x 1080 at x 656.
    box.scale = std::min(static_cast<float>(outputWidth) / canvasWidth, static_cast<float>(outputHeight) / canvasHeight);
    const int width = std::min(outputWidth, static_cast<int>(std::lround(canvasWidth * box.scale)));
    const int height = std::min(outputHeight, static_cast<int>(std::lround(canvasHeight * box.scale)));
    box.viewport = {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    return box;
}

SDL_FPoint Letterbox::ToCanvas(SDL_FPoint output) const {
    // An empty output has scale 0, which must not become a divisor. Otherwise points on the bars
    // map outside the canvas, unclamped.
    if (scale <= 0) return {0, 0};
    return {(output.x - viewport.x) / scale, (output.y - viewport.y) / scale};
}

SDL_FPoint Letterbox::ToOutput(SDL_FPoint canvas) const {
    return {viewport.x + canvas.x * scale, viewport.y + canvas.y * scale};
}

bool Letterbox::OnCanvas(SDL_FPoint output) const {
    return output.x >= viewport.x && output.y >= viewport.y && output.x < viewport.x + viewport.w &&
           output.y < viewport.y + viewport.h;
}

}  // namespace sdl
