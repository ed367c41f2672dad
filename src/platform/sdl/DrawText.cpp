#include "platform/sdl/DrawText.h"

#include <cmath>

namespace sdl {

void DrawText(DrawList& list, TextCache& cache, std::string_view richText, const SDL_FRect& box, const TextStyle& style) {
    if (richText.empty() || style.color.a == 0 || style.size <= 0) return;
    const int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::lround(box.w))) : 0;
    const TextCache::Entry& entry = cache.Get(richText, style.size, style.sizeTagScale, style.color, wrapWidth, style.horizontal);
    if (entry.texture == nullptr) return;
    float x = box.x;
    if (!style.wrap) {  // an unwrapped block is as wide as its text: align the block itself
        if (style.horizontal == HAlign::Center) x = box.x + (box.w - entry.width) / 2;
        else if (style.horizontal == HAlign::Right) x = box.x + box.w - entry.width;
    }
    float y = box.y;
    if (style.vertical == VAlign::Middle) y = box.y + (box.h - entry.height) / 2;
    else if (style.vertical == VAlign::Bottom) y = box.y + box.h - entry.height;
    const SDL_FRect where{std::round(x), std::round(y), static_cast<float>(entry.width), static_cast<float>(entry.height)};
    // The colour is in the glyphs; only the alpha is applied at draw time.
    list.Copy(entry.texture, nullptr, where, {255, 255, 255, style.color.a});
}

void DrawText(SDL_Renderer* renderer, TextCache& cache, std::string_view richText, const SDL_FRect& box,
              const TextStyle& style) {
    DrawList::DrawNow(renderer, [&](DrawList& list) { DrawText(list, cache, richText, box, style); });
}

}  // namespace sdl
