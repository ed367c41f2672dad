/*
 * Checks how the 1080 x 1920 canvas is fitted into windows of various shapes: the viewport is
 * centred at the largest scale that fits, and points convert between window and canvas. Points on
 * the bars still convert, but to coordinates outside the canvas, which is how they are told apart.
 */
#include "platform/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

struct Case {
    int width, height;
    SDL_Rect viewport;
};

TEST(LetterboxTest, FitsTheCanvasWithBarsAndMapsBothWays) {
    // The smaller of the two scales wins. For 1920 x 1080 that is 1080 / 1920 = 0.5625, so the
    // width 607.5 becomes 608 and the left bar is (1920 - 608) / 2 = 656.
    const std::vector<Case> cases = {
        {540, 960, {0, 0, 540, 960}},        // the default window: exact half scale
        {1080, 1920, {0, 0, 1080, 1920}},    // one to one
        {1000, 960, {230, 0, 540, 960}},     // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},     // tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},   // landscape monitor
        {333, 777, {0, 92, 333, 592}},       // odd sizes round sensibly
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_EQ(box.viewport.x, c.viewport.x);
        EXPECT_EQ(box.viewport.y, c.viewport.y);
        EXPECT_EQ(box.viewport.w, c.viewport.w);
        EXPECT_EQ(box.viewport.h, c.viewport.h);

        // The canvas corners and centre land on the viewport's, and come back.
        for (SDL_FPoint canvas : {SDL_FPoint{0, 0}, SDL_FPoint{1080, 1920}, SDL_FPoint{540, 960}, SDL_FPoint{100, 1800}}) {
            const SDL_FPoint out = box.ToOutput(canvas);
            const SDL_FPoint back = box.ToCanvas(out);
            EXPECT_NEAR(back.x, canvas.x, 0.01);
            EXPECT_NEAR(back.y, canvas.y, 0.01);
        }
        const SDL_FPoint centre = box.ToOutput({540, 960});
        // Whole-pixel viewports can shift the centre slightly: at 333 x 777 it lies at 92 + 296 =
        // 388, not 388.5.
        EXPECT_NEAR(centre.x, c.width / 2.0, 1.0);
        EXPECT_NEAR(centre.y, c.height / 2.0, 1.0);
        EXPECT_TRUE(box.OnCanvas(centre));
    }
}

TEST(LetterboxTest, BarsAreOffTheCanvasAndAMinimisedWindowMapsNothing) {
    const Letterbox wide = Letterbox::Fit(1000, 960);
    EXPECT_FALSE(wide.OnCanvas({100, 480}));
    EXPECT_FALSE(wide.OnCanvas({900, 480}));
    // The bar is 230 wide and the scale 0.5, so x is (100 - 230) / 0.5 = -260, not clamped to the
    // edge.
    EXPECT_LT(wide.ToCanvas({100, 480}).x, 0);

    const Letterbox tall = Letterbox::Fit(540, 1200);
    EXPECT_FALSE(tall.OnCanvas({270, 50}));
    EXPECT_GT(tall.ToCanvas({270, 1150}).y, 1920);

    // An empty viewport contains no point, not even its own corner.
    const Letterbox none = Letterbox::Fit(0, 0);
    EXPECT_EQ(none.viewport.w, 0);
    EXPECT_FALSE(none.OnCanvas({0, 0}));
}

}  // namespace
}  // namespace sdl
