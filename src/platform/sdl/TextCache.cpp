/*
 * Turns label text into textures and keeps them while labels go on asking for them. On a miss Get
 * lays the text out, draws it and uploads it; on a hit it only stamps the current frame. EndFrame,
 * meant to run once per frame, advances that count and frees stale entries.
 */
#include "platform/sdl/TextCache.h"

#include <stdexcept>

namespace sdl {

SurfacePtr RenderTextBlock(const TextBlock& block, FontManager& fonts) {
    if (block.width <= 0 || block.height <= 0) return nullptr;
    SurfacePtr target = MakeRgbaSurface(block.width, block.height);
    for (const TextLine& line : block.lines) {
        // A run's top is lowered by the difference in ascents: 25 in a line of 40 starts 15 pixels
        // down.
        for (const PlacedRun& piece : line.runs) {
            TTF_Font* font = fonts.Get(piece.size);
            SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, piece.text.c_str(), piece.color));
            if (!glyphs) continue;
            // Runs sit on the line's common baseline. They never overlap, so a plain copy keeps
            // the glyphs' own alpha instead of darkening their edges against the clear target.
            SDL_Rect at{piece.x, line.y + line.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(glyphs.get(), nullptr, target.get(), &at);
        }
    }
    return target;
}

const TextCache::Entry& TextCache::Get(std::string_view richText, int size, float sizeTagScale, SDL_Color color,
                                       int wrapWidth, HAlign align) {
    const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    Key key{std::string(richText), size, sizeTagScale, rgb, wrapWidth, align};
    auto found = entries_.find(key);
    if (found != entries_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second.entry;
    }
    const SDL_Color opaque{color.r, color.g, color.b, 255};
    const TextBlock block = LayoutLabel(richText, size, sizeTagScale, opaque, fonts_, wrapWidth, align);
    Slot slot;
    slot.lastUsedFrame = frame_;
    // An empty block is stored too, with a null texture and zero size, so it is not laid out again
    // on the next request.
    if (SurfacePtr surface = RenderTextBlock(block, fonts_)) {
        slot.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (!slot.texture) throw std::runtime_error(std::string("cannot create a text texture: ") + SDL_GetError());
        SDL_SetTextureBlendMode(slot.texture.get(), SDL_BLENDMODE_BLEND);
        slot.entry = {slot.texture.get(), surface->w, surface->h};
    }
    ++renderCount_;
    // Map nodes do not move, so the returned reference holds until EndFrame erases the entry.
    return entries_.emplace(std::move(key), std::move(slot)).first->second.entry;
}

void TextCache::EndFrame() {
    ++frame_;
    // An entry last used in frame 10 stays through frame 130 and goes when the count reaches 131.
    std::erase_if(entries_, [this](const auto& item) { return item.second.lastUsedFrame + kKeepFrames < frame_; });
}

}  // namespace sdl
