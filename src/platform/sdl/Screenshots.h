#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

#include <filesystem>

namespace sdl {

// Pictures of a scene drawn by SDL's software renderer into memory, the canvas at full size:
// no display needed, the same pixels on every machine. Keeps its art between pictures.
class Screenshots {
public:
    Screenshots();

    // Draws the scene as it is now; the surface stays valid until the next Take.
    SDL_Surface* Take(engine::Scene& scene);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(engine::Scene& scene, const std::filesystem::path& file);

private:
    SoftwareCanvas canvas_;
    FontManager fonts_;
    SceneRenderer renderer_;
};

}  // namespace sdl
