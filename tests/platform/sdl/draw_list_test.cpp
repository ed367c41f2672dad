#include "platform/sdl/DrawList.h"

#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteTextures.h"
#include "GameOnScreen.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(frame.ExecuteChanges(partial.renderer(), previous), step.drawn);
        std::swap(frame, previous);
        EXPECT_TRUE(SamePixels(whole, partial));
    }
    // The same frame again draws nothing.
    record(frame, partialArt, 150.f);
    EXPECT_FALSE(frame.ExecuteChanges(partial.renderer(), previous));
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
            unchanged += !partial.DrawChanges(g.game.scene(), box);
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
