#include "platform/sdl/SdlHandles.h"

#include <stdexcept>
#include <string>

namespace sdl {

SurfacePtr MakeRgbaSurface(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    SDL_FillRect(surface, nullptr, 0);
    return SurfacePtr(surface);
}

}  // namespace sdl
