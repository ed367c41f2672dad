#pragma once
#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextCache.h"

namespace sdl {

enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    int size = 30;           // output pixels
    SDL_Color color{0, 0, 0, 255};
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    bool wrap = true;        // wrap at the box's width
    float sizeTagScale = 1;  // output pixels per unit of a <size=N> tag; 0: the tags change no size
};

// Draws a rich-text label inside `box` (output pixels), aligned both ways; what overflows the
// box vertically is still drawn, as labels in the game are sized to fit their text. Recorded
// into `list` within its current clip; the second form draws at once.
void DrawText(DrawList& list, TextCache& cache, std::string_view richText, const SDL_FRect& box, const TextStyle& style);
void DrawText(SDL_Renderer* renderer, TextCache& cache, std::string_view richText, const SDL_FRect& box,
              const TextStyle& style);

}  // namespace sdl
