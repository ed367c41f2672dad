#pragma once
#include "platform/sdl/SdlHandles.h"

#include <filesystem>

namespace sdl {

// An SDL renderer that draws into a plain surface in memory: screenshots and tests need no
// display and no GPU, and give the same pixels on every machine.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height);

    SDL_Renderer* renderer() const { return renderer_.get(); }
    SDL_Surface* surface() const { return surface_.get(); }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }

    // Throws std::runtime_error naming the file when it cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
};

}  // namespace sdl
