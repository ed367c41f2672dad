#pragma once
#include "platform/sdl/DrawList.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SpriteTextures.h"

#include <SDL.h>

namespace sdl {

// How much of an image is shown when its fill amount is below 1 (gauges, cooldown dials).
enum class FillMethod { Horizontal, Vertical, Radial };

struct PictureStyle {
    SDL_Color tint{255, 255, 255, 255};
    bool flipX = false;
    float fillAmount = 1;
    FillMethod fill = FillMethod::Horizontal;
    float borderScale = 1;  // output pixels per art pixel for nine-slice borders
    ScaledCopies* scaled = nullptr;  // on a software renderer: draw through kept scaled copies
};

// Draws a sprite into `where` (output pixels): nine-sliced when it has borders, cut to its fill
// amount, tinted and mirrored as asked; recorded into `list` within its current clip.
void DrawPicture(DrawList& list, const SpriteTexture& sprite, const SDL_FRect& where, const PictureStyle& style);
// The same, drawn at once within the renderer's clip.
void DrawPicture(SDL_Renderer* renderer, const SpriteTexture& sprite, const SDL_FRect& where, const PictureStyle& style);

}  // namespace sdl
