/*
 * Draws pictures onto software canvases and reads single pixels back to check cropping by fill
 * amount, nine-slice borders, mirroring, kept scaled copies and the sharing of textures. Each test
 * takes a fresh canvas and texture store from the fixture; comparisons build a second pair,
 * because an SDL texture works only with the renderer that created it. Sample points sit well away
 * from expected edges, so small rounding differences do not matter.
 */
#include "platform/sdl/DrawPicture.h"

#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteTextures.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

// Flushes first because SDL may still hold draw calls in a batch. The four bytes are taken in
// memory order, so this relies on a surface that stores red first; y counts from the top.
SDL_Color PixelAt(const SoftwareCanvas& canvas, int x, int y) {
    SDL_RenderFlush(canvas.renderer());
    const auto* p = static_cast<const Uint8*>(canvas.surface()->pixels) + y * canvas.surface()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool IsBlack(SDL_Color c) { return c.r + c.g + c.b == 0; }

class DrawPictureTest : public ::testing::Test {
protected:
    // Declared before the textures, which are built from its renderer and so must also be
    // destroyed first.
    SoftwareCanvas canvas{400, 200};
    SpriteTextures textures{canvas.renderer()};
};

TEST_F(DrawPictureTest, FillAmountShowsOnlyTheLeadingPart) {
    const SpriteTexture& fill = textures.Get("frame", 5);  // plain white panel
    PictureStyle style;
    style.tint = {0, 200, 0, 255};
    style.fillAmount = 0.25f;
    DrawPicture(canvas.renderer(), fill, {0, 0, 400, 200}, style);
    // A quarter of 400 is 100 columns, kept on the left: x = 60 is inside, x = 150 outside.
    EXPECT_EQ(PixelAt(canvas, 60, 100).g, 200);
    EXPECT_EQ(PixelAt(canvas, 60, 100).r, 0);  // tinted
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 150, 100)));

    // Without clearing, green from the previous drawing would remain where black is expected.
    SDL_RenderClear(canvas.renderer());
    style.fill = FillMethod::Vertical;
    DrawPicture(canvas.renderer(), fill, {0, 0, 400, 200}, style);
    // The vertical fill rises from the bottom: a quarter of 200 rows is 150 to 199, so 190 is
    // filled and 100 is not.
    EXPECT_EQ(PixelAt(canvas, 200, 190).g, 200);
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 200, 100)));

    SDL_RenderClear(canvas.renderer());
    style.fill = FillMethod::Radial;  // a quarter dial: the top right quarter, clockwise from the top
    // The dial's centre is (200, 100), so the three samples fall in its top right, top left and
    // bottom right quarters.
    DrawPicture(canvas.renderer(), fill, {100, 0, 200, 200}, style);
    EXPECT_EQ(PixelAt(canvas, 250, 50).g, 200);
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 150, 50)));
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 250, 150)));

    SDL_RenderClear(canvas.renderer());
    style.fillAmount = 0;
    DrawPicture(canvas.renderer(), fill, {0, 0, 400, 200}, style);
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 200, 100)));
}

TEST_F(DrawPictureTest, NineSliceKeepsCornersAndMirroringSwapsSides) {
    const SpriteTexture& frame = textures.Get("frame", 4);  // popup frame: 64-pixel borders
    ASSERT_EQ(frame.slices.left, 64);
    DrawPicture(canvas.renderer(), frame, {0, 0, 400, 200}, PictureStyle{});
    // The rounded corner stays round: its very corner is empty, just inside is the border.
    EXPECT_TRUE(IsBlack(PixelAt(canvas, 1, 1)));
    EXPECT_FALSE(IsBlack(PixelAt(canvas, 20, 20)));
    // The middle is the frame's light fill, not stretched border.
    const SDL_Color middle = PixelAt(canvas, 200, 100);
    EXPECT_GT(middle.r, 200);

    // A sprite drawn mirrored shows its left half on the right.
    SoftwareCanvas plain(256, 256), mirrored(256, 256);
    SpriteTextures plainTextures(plain.renderer()), mirroredTextures(mirrored.renderer());
    const SpriteTexture& cat = plainTextures.Get("cat", 0);
    DrawPicture(plain.renderer(), cat, {0, 0, 256, 256}, PictureStyle{});
    PictureStyle flip;
    flip.flipX = true;
    const SpriteTexture& catMirrored = mirroredTextures.Get("cat", 0);
    DrawPicture(mirrored.renderer(), catMirrored, {0, 0, 256, 256}, flip);
    int same = 0;
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) {
            // Column x of the plain cat must match column 255 - x of the mirrored one.
            const SDL_Color a = PixelAt(plain, x, y), b = PixelAt(mirrored, 255 - x, y);
            same += a.r == b.r && a.g == b.g && a.b == b.b;
        }
    // Every fourth pixel both ways gives 64 * 64 = 4096 samples, of which more than 3891 must
    // match exactly.
    EXPECT_GT(same, 64 * 64 * 95 / 100);
}

TEST_F(DrawPictureTest, KeptScaledCopiesLookLikeScalingEachTime) {
    SoftwareCanvas direct(400, 200), kept(400, 200);
    SpriteTextures directTextures(direct.renderer()), keptTextures(kept.renderer());
    ScaledCopies copies(kept.renderer());
    PictureStyle plain;
    PictureStyle throughCopies;
    throughCopies.scaled = &copies;
    throughCopies.tint = plain.tint = {255, 200, 200, 220};
    // The tint is translucent and nothing is cleared, so layers build up; both canvases need the
    // same draws in the same order.
    for (int frameNumber = 0; frameNumber < 3; ++frameNumber) {
        DrawPicture(direct.renderer(), directTextures.Get("frame", 4), {10, 10, 300, 150}, plain);
        DrawPicture(direct.renderer(), directTextures.Get("cat", 3), {200, 20, 170, 170}, plain);
        DrawPicture(kept.renderer(), keptTextures.Get("frame", 4), {10, 10, 300, 150}, throughCopies);
        DrawPicture(kept.renderer(), keptTextures.Get("cat", 3), {200, 20, 170, 170}, throughCopies);
        copies.EndFrame();
    }
    EXPECT_EQ(copies.size(), 10u);  // nine frame pieces and the cat, made once
    int differing = 0;
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 400; x += 2) {
            const SDL_Color a = PixelAt(direct, x, y), b = PixelAt(kept, x, y);
            differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    EXPECT_LT(differing, 200 * 100 / 50);  // under 2%: edges may fall a pixel apart
    // Copies that go unused for enough frames are dropped; 200 frames without a draw must empty
    // the store.
    for (int frameNumber = 0; frameNumber < 200; ++frameNumber) copies.EndFrame();
    EXPECT_EQ(copies.size(), 0u);
}

TEST_F(DrawPictureTest, EachPictureBecomesOneTexture) {
    SDL_Texture* cat = textures.Get("cat", 7).texture;
    EXPECT_EQ(textures.Get("cat", 7).texture, cat);
    EXPECT_NE(textures.Get("cat", 8).texture, cat);
    // Both accessory layers show the same picture: one texture.
    EXPECT_EQ(textures.Get("accBack", 5).texture, textures.Get("accFront", 5).texture);
    // Cat 7, cat 8 and the shared accessory make three; counted before the next line loads the
    // frame.
    EXPECT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures.Get("frame", 4).width, 256);
}

}  // namespace
}  // namespace sdl
