#include "platform/sdl/PointerHits.h"

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/TapRouter.h"

namespace sdl {

namespace {
constexpr int kScaleDown = 4;  // the drawing is never seen: a quarter of the canvas is enough
}

PointerHits::PointerHits()
    : canvas_(kCanvasWidth / kScaleDown, kCanvasHeight / kScaleDown), renderer_(canvas_.renderer(), fonts_) {}

engine::GameObject* PointerHits::ControlAt(engine::Scene& scene, engine::Vector2 at) {
    renderer_.Draw(scene, Letterbox::Fit(kCanvasWidth / kScaleDown, kCanvasHeight / kScaleDown));
    return TapRouter::ControlAt(at, renderer_.targets());
}

}  // namespace sdl
