#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace sdl {

// The window's hit-testing without a window: the scene is drawn as it is now, off screen, and a
// point is looked up among what that drawing makes tappable, as the window's mouse does. The
// headless driver's `click` uses it, so that a control covered by another cannot be clicked in a
// test either. The drawing is small: only the tap targets, which are in canvas space, are used.
class PointerHits {
public:
    PointerHits();
    engine::GameObject* ControlAt(engine::Scene& scene, engine::Vector2 at);

private:
    SoftwareCanvas canvas_;
    FontManager fonts_;
    SceneRenderer renderer_;
};

}  // namespace sdl
