#include "platform/sdl/SoftwareCanvas.h"

#include <SDL_image.h>

#include <stdexcept>
#include <string>

namespace sdl {

SoftwareCanvas::SoftwareCanvas(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error(std::string("cannot create a screenshot surface: ") + SDL_GetError());
    surface_.reset(surface);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface));
    if (!renderer_) throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
}

void SoftwareCanvas::SavePng(const std::filesystem::path& file) const {
    SDL_RenderFlush(renderer_.get());
    // The picture is opaque: the bars and the cleared background are black.
    SurfacePtr opaque(SDL_ConvertSurfaceFormat(surface_.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque || IMG_SavePNG(opaque.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write the screenshot " + file.string() + ": " + IMG_GetError());
}

}  // namespace sdl
