#include "platform/sdl/Screenshots.h"

#include "platform/sdl/RectOutlines.h"

namespace sdl {

Screenshots::Screenshots()
    : canvas_(kCanvasWidth, kCanvasHeight), renderer_(canvas_.renderer(), fonts_), names_(canvas_.renderer(), fonts_) {}

SDL_Surface* Screenshots::Take(engine::Scene& scene, bool outlines) {
    SDL_SetRenderDrawColor(canvas_.renderer(), 0, 0, 0, 255);
    SDL_RenderSetClipRect(canvas_.renderer(), nullptr);
    SDL_RenderClear(canvas_.renderer());
    renderer_.Draw(scene, Letterbox::Fit(kCanvasWidth, kCanvasHeight));
    if (outlines) DrawRectOutlines(canvas_.renderer(), names_, scene);
    SDL_RenderFlush(canvas_.renderer());
    return canvas_.surface();
}

void Screenshots::Save(engine::Scene& scene, const std::filesystem::path& file, bool outlines) {
    Take(scene, outlines);
    canvas_.SavePng(file);
}

}  // namespace sdl
