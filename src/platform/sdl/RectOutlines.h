#pragma once
#include <SDL.h>

#include "platform/engine/Scene.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

// A tool for laying screens out: over a picture of the whole canvas, outlines every active UI
// rect that shows or takes something (a picture, a text, a control) and writes its name at its
// top-left corner; controls in red, texts in blue, pictures in green.
void DrawRectOutlines(SDL_Renderer* renderer, TextCache& texts, engine::Scene& scene);

}  // namespace sdl
