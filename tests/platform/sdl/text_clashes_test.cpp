/*
 * Builds small scenes of words and pictures and checks whether TextClashes reports anything for
 * each. Every case gets its own engine and scene: a table entry fills in the street layer or the
 * window, the scene is loaded, and the canvas is handed over with a fresh FontManager. Only
 * whether the returned list is empty is compared, so the wording and number of reports are free to
 * change.
 */
#include "TextClashes.h"

#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace sdl {
namespace {

using namespace scenekit;

// A canvas with the street's layer and a window on the popups' layer; `build` puts the words and
// pictures of one case on them.
std::vector<std::string> ClashesOf(const std::function<void(engine::GameObject& main, engine::GameObject& window)>& build) {
    engine::Engine engine;
    engine.RegisterScene(0, "Fixture", [&](engine::Scene& scene) {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::GameObject& main = Stretch(canvas, "Main");
        engine::GameObject& popups = Stretch(canvas, "Popups");
        engine::GameObject& window = scenekit::Picture(popups, "Window", {0, 0}, {800, 800}, theme::kFrame).gameObject();
        build(main, window);
    });
    // The builder runs during this load, while `build` is still alive. gtest's ASSERT macros need
    // a function returning void, so this one uses EXPECT.
    EXPECT_TRUE(engine.LoadSceneNow(0));
    FontManager fonts;
    return TextClashes(*engine.scene()->Find("Canvas"), fonts);
}

TEST(TextClashesTest, FindsWordsThatAPlayerCannotReadAndNothingElse) {
    struct Case {
        // Names the case in the trace when its expectation fails.
        const char* what;
        std::function<void(engine::GameObject&, engine::GameObject&)> build;
        bool clash;
    };
    const Case cases[] = {
        {"a price under its own coin",
         [](engine::GameObject&, engine::GameObject& window) {
             // The coin is the price's own child and spans x -40 to 0, in the middle of a rect
             // reaching from -100 to 100.
             engine::Text& price = Label(window, "Price", {0, 0}, {200, 60}, "4만7000원", 30);
             scenekit::Picture(price.gameObject(), "Coin", {-20, 0}, {40, 40}, theme::kGoldIcon);
         },
         true},
        {"a coin beside a short price in a wide rect",
         [](engine::GameObject&, engine::GameObject& window) {
             // The coin spans -140 to -100, inside the rect's -150 to 150 but clear of the short
             // words: comparing rects alone would wrongly report it.
             engine::Text& price = Label(window, "Price", {0, 0}, {300, 60}, "30원", 30);
             scenekit::Picture(price.gameObject(), "Coin", {-120, 0}, {40, 40}, theme::kGoldIcon);
         },
         false},
        {"two labels whose words run into one another",
         [](engine::GameObject&, engine::GameObject& window) {
             // The rects span -200 to 40 and -40 to 200, sharing 80 units.
             Label(window, "Left", {-80, 0}, {240, 50}, "번화가 거리", 40);
             Label(window, "Right", {80, 0}, {240, 50}, "해변 산책로", 40);
         },
         true},
        {"words showing through a translucent cover",
         [](engine::GameObject&, engine::GameObject& window) {
             engine::GameObject& row = Rect(window, "Row", {0, 0}, {700, 90});
             Label(row, "Level", {-200, 20}, {200, 40}, "미획득", 36);
             scenekit::Picture(row, "Lock", {0, 0}, {700, 90}, theme::kLock);
         },
         true},
        {"words wholly under an opaque cover",
         [](engine::GameObject&, engine::GameObject& window) {
             engine::GameObject& row = Rect(window, "Row", {0, 0}, {700, 90});
             Label(row, "Level", {-200, 20}, {200, 40}, "미획득", 36);
             // Same layout as the case before; only the cover's look differs, and hidden words
             // count as no clash.
             scenekit::Picture(row, "Lock", {0, 0}, {700, 90}, theme::kListCell);
         },
         false},
        {"words running over a button not their own",
         [](engine::GameObject&, engine::GameObject& window) {
             Control(window, "Map", {100, 0}, {140, 140}, theme::kButton, [] {});
             Label(window, "MapName", {0, 0}, {400, 60}, "사막 오아시스 거리", 40);
         },
         true},
        {"a window over the street's words",
         [](engine::GameObject& main, engine::GameObject& window) {
             Label(main, "Amount", {0, 0}, {400, 60}, "5799원", 40);
             Label(window, "Title", {0, 0}, {400, 60}, "월드맵", 40);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!ClashesOf(c.build).empty(), c.clash);
    }
}

}  // namespace
}  // namespace sdl
