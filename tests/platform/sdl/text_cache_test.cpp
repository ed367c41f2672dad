#include "platform/sdl/TextCache.h"

#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sdl {
namespace {

constexpr SDL_Color kBlack{0, 0, 0, 255};

// Pixels that glyphs covered, and a cheap fingerprint of where.
struct Ink {
    int count = 0;
    std::uint64_t signature = 0;
};

Ink InkOf(SDL_Surface* surface) {
    Ink ink;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x)
            if (row[x * 4 + 3] > 128) {
                ++ink.count;
                ink.signature = ink.signature * 1099511628211ull + static_cast<std::uint64_t>(y * 4096 + x);
            }
    }
    SDL_UnlockSurface(surface);
    return ink;
}

SurfacePtr Render(FontManager& fonts, const std::string& text) {
    return RenderTextBlock(LayoutText(ParseRichText(text, 48, kBlack), 48, fonts, 0, HAlign::Left), fonts);
}

TEST(FontManagerTest, KeepsOneFontPerPixelSize) {
    FontManager fonts;
    TTF_Font* small = fonts.Get(20);
    const int smallWidth = fonts.Width("밴드", 20);
    TTF_Font* large = fonts.Get(60);
    EXPECT_NE(small, large);
    EXPECT_EQ(fonts.Get(20), small);
    EXPECT_EQ(fonts.OpenFontCount(), 2u);
    // Asking for another size left the first font as it was.
    EXPECT_EQ(fonts.Width("밴드", 20), smallWidth);
    EXPECT_LT(fonts.LineHeight(20), fonts.LineHeight(60));
    EXPECT_LT(smallWidth, fonts.Width("밴드", 60));
}

TEST(FontManagerTest, AMissingFontIsAClearError) {
    try {
        FontManager missing("/nonexistent/NanumGothic.ttf");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("fonts-nanum"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("/nonexistent/NanumGothic.ttf"), std::string::npos);
    }
}

TEST(TextRenderTest, KoreanDrawsRealGlyphsNotMissingGlyphBoxes) {
    FontManager fonts;
    // Private-use code points have no glyph in any font: they show the missing-glyph box.
    const Ink missing = InkOf(Render(fonts, "\uE000\uE001\uE002").get());
    const Ink korean = InkOf(Render(fonts, "고양이").get());
    const Ink other = InkOf(Render(fonts, "밴드의").get());
    EXPECT_GT(korean.count, 0);
    EXPECT_NE(korean.signature, missing.signature);
    EXPECT_NE(korean.count, missing.count);
    // Different syllables are different shapes (boxes would all look alike).
    EXPECT_NE(korean.signature, other.signature);
}

TEST(TextCacheTest, DrawsATextOnceAndAgainOnlyWhenItChanges) {
    FontManager fonts;
    SoftwareCanvas canvas(64, 64);
    TextCache cache(canvas.renderer(), fonts);
    const auto& first = cache.Get("1,234 냥", 40, 1, kBlack, 0, HAlign::Left);
    EXPECT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, 0);
    SDL_Texture* texture = first.texture;
    // Same text, size, colour and wrap: the same texture, nothing drawn. Alpha is not in the key.
    EXPECT_EQ(cache.Get("1,234 냥", 40, 1, SDL_Color{0, 0, 0, 100}, 0, HAlign::Left).texture, texture);
    EXPECT_EQ(cache.renderCount(), 1u);
    cache.Get("1,235 냥", 40, 1, kBlack, 0, HAlign::Left);
    cache.Get("1,235 냥", 50, 1, kBlack, 0, HAlign::Left);
    cache.Get("1,235 냥", 50, 1, SDL_Color{255, 0, 0, 255}, 0, HAlign::Left);
    cache.Get("1,235 냥", 50, 1, SDL_Color{255, 0, 0, 255}, 300, HAlign::Left);
    EXPECT_EQ(cache.renderCount(), 5u);
    EXPECT_EQ(cache.Get("", 40, 1, kBlack, 0, HAlign::Left).texture, nullptr);

    // Texts no longer shown are let go after a while; shown ones stay.
    for (int frame = 0; frame < 200; ++frame) {
        cache.Get("1,234 냥", 40, 1, kBlack, 0, HAlign::Left);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.Get("1,234 냥", 40, 1, kBlack, 0, HAlign::Left).texture, texture);
}

}  // namespace
}  // namespace sdl
