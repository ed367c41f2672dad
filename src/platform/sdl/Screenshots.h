#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TextCache.h"

#include <filesystem>

namespace sdl {

// Pictures of a scene drawn by SDL's software renderer into memory, the canvas at full size:
// no display needed, the same pixels on every machine. Keeps its art between pictures.
class Screenshots {
public:
    Screenshots();

    // Draws the scene as it is now; the surface stays valid until the next Take. With `outlines`
    // every rect is outlined and named over the picture (see RectOutlines.h).
    SDL_Surface* Take(engine::Scene& scene, bool outlines = false);
    // Throws std::runtime_error naming the file when it cannot be written.
    void Save(engine::Scene& scene, const std::filesystem::path& file, bool outlines = false);

private:
    SoftwareCanvas canvas_;
    FontManager fonts_;
    SceneRenderer renderer_;
    TextCache names_;
};

}  // namespace sdl
