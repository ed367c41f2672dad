/*
 * Draws a short label into a 400 by 200 box under several alignments and measures where its
 * visible pixels land. The ink's centre is compared as a share of the box, with tolerances that
 * leave room for the font's own metrics.
 */
#include "platform/sdl/DrawText.h"

#include "platform/sdl/SoftwareCanvas.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

// The bounding box of everything not black.
SDL_Rect InkBounds(const SoftwareCanvas& canvas) {
    SDL_RenderFlush(canvas.renderer());
    // Starting inside out means a blank canvas yields a negative width, here -1 - 400 + 1 = -400,
    // which the caller's check on ink.w catches.
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const auto* p = static_cast<const Uint8*>(canvas.surface()->pixels) + y * canvas.surface()->pitch + x * 4;
            // Channels must sum to more than 60, so the faintest smoothed edges do not widen the
            // box.
            if (p[0] + p[1] + p[2] > 60) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
    return {left, top, right - left + 1, bottom - top + 1};
}

TEST(DrawTextTest, AlignsTheLabelInItsBoxBothWays) {
    FontManager fonts;
    struct Case {
        HAlign horizontal;
        VAlign vertical;
        bool wrap;
        float expectX, expectY;  // where the ink's centre should be, as a share of the box
    };
    // The first two cases differ only in wrapping, which must not move a centred label.
    for (const Case& c : std::vector<Case>{{HAlign::Center, VAlign::Middle, true, 0.5f, 0.5f},
                                           {HAlign::Center, VAlign::Middle, false, 0.5f, 0.5f},
                                           {HAlign::Left, VAlign::Top, true, 0.1f, 0.15f},
                                           {HAlign::Right, VAlign::Bottom, false, 0.9f, 0.85f}}) {
        // A new canvas for each case keeps earlier labels out of the measured bounds.
        SoftwareCanvas canvas(400, 200);
        TextCache cache(canvas.renderer(), fonts);
        TextStyle style;
        style.size = 40;
        style.color = {255, 255, 255, 255};
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        style.wrap = c.wrap;
        DrawText(canvas.renderer(), cache, "냥냥", {0, 0, 400, 200}, style);
        const SDL_Rect ink = InkBounds(canvas);
        ASSERT_GT(ink.w, 0);
        // For the left case, 0.1 of 400 puts the centre at 40, give or take 32 pixels.
        EXPECT_NEAR((ink.x + ink.w / 2.0) / 400, c.expectX, 0.08);
        EXPECT_NEAR((ink.y + ink.h / 2.0) / 200, c.expectY, 0.12);
    }
}

}  // namespace
}  // namespace sdl
