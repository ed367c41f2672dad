/*
 * Draws a filled box and a sprite on an offscreen canvas, saves the canvas as a PNG and loads that
 * file back. The checks read the reloaded picture, so drawing and saving are both tested. A last
 * save into a missing directory has to throw.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include "platform/sdl/SpriteArt.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace sdl {
namespace {

SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
    // Converting first fixes the byte order at r, g, b, a, whatever pixel format the PNG loader
    // chose.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

TEST(SoftwareCanvasTest, DrawsWithoutADisplayAndSavesThePictureAsPng) {
    SoftwareCanvas canvas(200, 300);
    SDL_Renderer* renderer = canvas.renderer();
    SDL_SetRenderDrawColor(renderer, 200, 40, 60, 255);
    const SDL_Rect box{10, 10, 50, 50};
    SDL_RenderFillRect(renderer, &box);
    TexturePtr coin(SDL_CreateTextureFromSurface(renderer, DrawSprite("badge", 0).surface.get()));
    const SDL_Rect where{100, 150, 64, 64};
    SDL_RenderCopy(renderer, coin.get(), nullptr, &where);

    const auto file = std::filesystem::temp_directory_path() / ("pawstreet_software_canvas_test-" + std::to_string(::getpid()) + ".png");
    canvas.SavePng(file);
    SurfacePtr loaded(IMG_Load(file.c_str()));
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 300);
    const SDL_Color red = PixelAt(loaded.get(), 30, 30);
    EXPECT_EQ(red.r, 200);
    EXPECT_EQ(red.g, 40);
    // Neither shape reaches this point: the box ends at x 59 and the coin spans x 100 to 163.
    const SDL_Color background = PixelAt(loaded.get(), 190, 10);
    EXPECT_EQ(background.r + background.g + background.b, 0);
    // The coin's centre: 100 + 64 / 2 = 132 and 150 + 64 / 2 = 182.
    const SDL_Color gold = PixelAt(loaded.get(), 132, 182);
    EXPECT_GT(gold.r, 150);  // the coin is golden in its middle
    std::filesystem::remove(file);

    EXPECT_THROW(canvas.SavePng("/nonexistent/dir/shot.png"), std::runtime_error);
}

}  // namespace
}  // namespace sdl
