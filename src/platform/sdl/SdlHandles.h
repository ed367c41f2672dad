#pragma once
#include <SDL.h>

#include <memory>

namespace sdl {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct DestroyTexture {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct DestroyRenderer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct DestroyWindow {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;
using TexturePtr = std::unique_ptr<SDL_Texture, DestroyTexture>;
using RendererPtr = std::unique_ptr<SDL_Renderer, DestroyRenderer>;
using WindowPtr = std::unique_ptr<SDL_Window, DestroyWindow>;

// A transparent 32-bit surface with straight alpha, the format every generator draws into.
SurfacePtr MakeRgbaSurface(int width, int height);

}  // namespace sdl
