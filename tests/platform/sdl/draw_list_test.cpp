#include "platform/sdl/DrawList.h"

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteTextures.h"
#include "GameOnScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

namespace sdl {
namespace {

bool SamePixels(const SoftwareCanvas& a, const SoftwareCanvas& b) {
    SDL_RenderFlush(a.renderer());
    SDL_RenderFlush(b.renderer());
    return Pixels(a.surface()) == Pixels(b.surface());
}

// Whether every pixel that differs between two pictures of one canvas lies in one of `areas`:
// a window that shows only those areas shows the whole new picture.
bool ChangesLieIn(const std::vector<Uint8>& before, const std::vector<Uint8>& after, int pitch,
                  const std::vector<SDL_Rect>& areas) {
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] == after[i]) continue;
        const SDL_Point at{static_cast<int>(i) % pitch / 4, static_cast<int>(i) / pitch};
        if (std::none_of(areas.begin(), areas.end(), [&](const SDL_Rect& area) { return SDL_PointInRect(&at, &area); }))
            return false;
    }
    return true;
}

TEST(DrawListTest, RedrawsOnlyWhatChangedAndNothingWhenNothingDid) {
    SoftwareCanvas whole(200, 100), partial(200, 100);
    SpriteTextures wholeArt(whole.renderer()), partialArt(partial.renderer());
    DrawList previous, frame;
    // A tinted, half-transparent square moving over a backdrop, under a fixed clip.
    const auto record = [](DrawList& list, SpriteTextures& art, float x) {
        list.Begin(200, 100);
        list.Fill({0, 0, 200, 100}, {30, 60, 90, 255});
        const SDL_Rect clip{10, 0, 180, 100};
        list.SetClip(&clip);
        list.Copy(art.Get("cat", 3).texture, nullptr, {x, 20, 60, 60}, {255, 200, 200, 160});
    };
    const struct {
        float x;
        bool drawn;
    } steps[] = {{0, true}, {0, false}, {40, true}, {41.5f, true}, {150, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.x);
        record(frame, wholeArt, step.x);
        SDL_SetRenderDrawColor(whole.renderer(), 0, 0, 0, 255);
        SDL_RenderClear(whole.renderer());
        frame.Execute(whole.renderer());
        // Textures differ between the two canvases, so the partial side compares with its own.
        record(frame, partialArt, step.x);
        SDL_RenderFlush(partial.renderer());
        const std::vector<Uint8> before = Pixels(partial.surface());
        const std::vector<SDL_Rect> drawn = frame.ExecuteChanges(partial.renderer(), previous);
        EXPECT_EQ(!drawn.empty(), step.drawn);
        std::swap(frame, previous);
        EXPECT_TRUE(SamePixels(whole, partial));
        EXPECT_TRUE(ChangesLieIn(before, Pixels(partial.surface()), partial.surface()->pitch, drawn));
    }
    // The same frame again draws nothing.
    record(frame, partialArt, 150.f);
    EXPECT_TRUE(frame.ExecuteChanges(partial.renderer(), previous).empty());
}

SDL_Color PixelAt(const SoftwareCanvas& canvas, int x, int y) {
    SDL_RenderFlush(canvas.renderer());
    SDL_Surface* surface = canvas.surface();
    const Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
    SDL_Color c;
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Whatever fades a picture blends it with what lies beneath: the colour's alpha on an opaque
// picture (the plain white of a dimmed background), a fill's own alpha, the picture's own pixels.
// The opaque picture keeps copying without blending when it is not faded.
TEST(DrawListTest, EveryFadedCallBlendsAndAnOpaqueOneStillCovers) {
    SoftwareCanvas canvas(40, 10);
    SpriteTextures art(canvas.renderer());
    SDL_Texture* plain = art.Get("plain", 0).texture;
    SDL_Texture* cat = art.Get("cat", 3).texture;  // its corners are clear
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(plain, &mode);
    ASSERT_EQ(mode, SDL_BLENDMODE_NONE);
    DrawList list;
    list.Begin(40, 10);
    list.Fill({0, 0, 40, 10}, {200, 40, 40, 255});
    list.Copy(plain, nullptr, {0, 0, 10, 10}, {0, 0, 0, 136});     // a dimmer at 0.53
    list.Fill({10, 0, 10, 10}, {0, 0, 255, 128});                   // a half-clear fill
    list.Copy(plain, nullptr, {20, 0, 10, 10}, {0, 255, 0, 255});   // an opaque picture
    list.Copy(cat, nullptr, {30, 0, 10, 10}, {255, 255, 255, 255}); // its own clear pixels
    list.Execute(canvas.renderer());

    const SDL_Color dimmed = PixelAt(canvas, 5, 5);
    EXPECT_NEAR(dimmed.r, 200 * (255 - 136) / 255, 3);
    EXPECT_NEAR(dimmed.g, 40 * (255 - 136) / 255, 3);
    const SDL_Color tinted = PixelAt(canvas, 15, 5);
    EXPECT_NEAR(tinted.r, 100, 3);
    EXPECT_NEAR(tinted.b, 148, 3);
    const SDL_Color covered = PixelAt(canvas, 25, 5);
    EXPECT_EQ(covered.r, 0);
    EXPECT_EQ(covered.g, 255);
    const SDL_Color corner = PixelAt(canvas, 30, 0);
    EXPECT_EQ(corner.r, 200);
    SDL_GetTextureBlendMode(plain, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
}

// The window redraws only what changed between frames; what it shows must be, pixel for pixel,
// what a whole redraw shows, through idle frames, taps, sliding panels and popups.
TEST(DrawListTest, ThePartlyRedrawnGameLooksExactlyLikeTheWhollyRedrawnOne) {
    GameOnScreen g;
    g.FinishLoading();
    SoftwareCanvas wholeCanvas(540, 960), partialCanvas(540, 960);
    FontManager fonts;
    SceneRenderer whole(wholeCanvas.renderer(), fonts), partial(partialCanvas.renderer(), fonts);
    const Letterbox box = Letterbox::Fit(540, 960);
    int frames = 0, unchanged = 0;
    const auto play = [&](int count, const std::string& what) {
        for (int i = 0; i < count; ++i, ++frames) {
            g.game.Frames(1);
            SDL_SetRenderDrawColor(wholeCanvas.renderer(), 0, 0, 0, 255);
            SDL_RenderClear(wholeCanvas.renderer());
            whole.Draw(g.game.scene(), box);
            unchanged += partial.DrawChanges(g.game.scene(), box).empty();
            ASSERT_TRUE(SamePixels(wholeCanvas, partialCanvas)) << what << ", frame " << i;
        }
    };
    play(90, "idle");
    for (int tap = 0; tap < 3; ++tap) {
        g.game.Invoke("GoldManager.ClickAddGoldPerClick");  // what a tap on the stage runs
        play(10, "after a stage tap");
    }
    g.game.Tap("Canvas/Menu/Bar/WaitingRoom");
    play(40, "the waiting room sliding in");
    g.game.driver().Key("back");
    play(40, "the waiting room sliding out");
    g.game.Tap("Canvas/Main/PopupButtons/Map");
    play(20, "the map");
    g.game.driver().Key("back");
    play(20, "the map closed");
    EXPECT_LT(unchanged, frames) << "every frame was the same: nothing was tested";
}

}  // namespace
}  // namespace sdl
