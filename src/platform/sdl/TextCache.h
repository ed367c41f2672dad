#pragma once
#include "platform/sdl/FontManager.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/TextLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace sdl {

// Draws a laid-out block into a transparent surface of the block's size (nullptr when empty).
SurfacePtr RenderTextBlock(const TextBlock& block, FontManager& fonts);

// One texture per (text, size, size tags' scale, colour, wrap width, alignment), drawn when first asked for and
// reused while the label keeps that text. Alpha is not part of the key: fades change it every
// frame, so the caller applies it with SDL_SetTextureAlphaMod at draw time.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr for an empty text
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, FontManager& fonts) : renderer_(renderer), fonts_(fonts) {}

    // The label laid out by LayoutLabel.
    const Entry& Get(std::string_view richText, int size, float sizeTagScale, SDL_Color color, int wrapWidth, HAlign align);
    // Frees what was not asked for during the last few frames (a gold counter leaves a trail).
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t renderCount() const { return renderCount_; }

private:
    using Key = std::tuple<std::string, int, float, std::uint32_t, int, HAlign>;
    struct Slot {
        TexturePtr texture;
        Entry entry;
        std::uint64_t lastUsedFrame = 0;
    };
    static constexpr std::uint64_t kKeepFrames = 120;

    SDL_Renderer* renderer_;
    FontManager& fonts_;
    std::map<Key, Slot, std::less<>> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t renderCount_ = 0;
};

}  // namespace sdl
