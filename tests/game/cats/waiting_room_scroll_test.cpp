#include <gtest/gtest.h>

#include <string>

#include "platform/driver/ScriptLine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectLayout.h"
#include "support/GameHarness.h"

namespace {

const std::string kList = "Canvas/Menu/Panels/[Popup]WaitingRoom/Cats";

bool WhollyInside(const engine::GameObject& cell, const engine::GameObject& view) {
    const engine::Rect c = engine::CanvasRect(cell), v = engine::CanvasRect(view);
    return c.y >= v.y && c.x >= v.x && c.y + c.height <= v.y + v.height && c.x + c.width <= v.x + v.width;
}

// A script scrolls the waiting room's list by its view or anything inside it, and a tap on a cell
// further down scrolls the list to it first, as a player does; what is not in a list refuses.
TEST(WaitingRoomScroll, ScriptsScrollTheListAndTapsBringTheirCellIntoView) {
    GameHarness game;
    game.Find("Canvas/Menu/Panels/[Popup]WaitingRoom")->SetActive(true);
    engine::GameObject& view = *game.Find(kList);
    engine::GameObject& content = *game.Find(kList + "/Content");

    game.driver().RunLine("scroll " + kList + " 1000");
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1000);
    game.driver().RunLine("scroll " + kList + "/Content/Cell3 -400");
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 600);
    game.driver().RunLine("scroll " + kList + " -5000");
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);

    engine::GameObject& farCell = *game.Find(kList + "/Content/Cell97");
    ASSERT_FALSE(WhollyInside(farCell, view));
    game.Tap(kList + "/Content/Cell97");
    EXPECT_TRUE(WhollyInside(farCell, view));

    EXPECT_THROW(game.driver().RunLine("scroll Canvas/Main 100"), driver::ScriptError);
}

}  // namespace
