#include "platform/engine/RectLayout.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/TextLayout.h"

#include "GameOnScreen.h"
#include "game/chat/Chat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace sdl {
namespace {

// The chat panel of a signed-in band that has joined the channel.
class ChatPanelTest : public ::testing::Test {
protected:
    void Join(const std::string& nickname) {
        g.FinishLoading();
        ASSERT_TRUE(g.game.host()->backend().CreateNickname(nickname).IsSuccess());
        g.m.server->nameText->text = nickname + "<size=47>밴드</size>";
        chat().StartChat();
        g.game.Frames(3);
        ASSERT_TRUE(g.Shown("Canvas/Main/Chatting"));
    }

    // Sends `text`; the channel brings it back as the newest line, whose number this is.
    int Say(const std::string& text) {
        chat().chatInputField->SetText(text);
        chat().SendChat();
        g.game.Advance(0.5);
        return (chat().CHAT_NUM + 19) % 20;
    }

    Chat& chat() { return *g.m.chat; }

    GameOnScreen g;
};

// The longest message the chat sends, from the longest band name, is laid out in its line's
// bubble at the line's own size: no row is cut off and no word is shrunk to fit.
TEST_F(ChatPanelTest, TheLongestMessageFitsItsBubbleAtItsOwnSize) {
    Join("가나다라마바사아");  // eight characters, the most a band name has
    const engine::Text& words =
        *chat().chatText[static_cast<std::size_t>(Say("오늘도 공연이 정말 최고예요 다들 힘내서 끝까지 함께 달려봐요 화이팅!!"))];
    FontManager fonts;
    const engine::Rect rect = engine::CanvasRect(words.gameObject());
    const TextBlock block =
        LayoutLabel(words.text, words.fontSize, 1, {0, 0, 0, 255}, fonts, static_cast<int>(rect.width), HAlign::Left);
    EXPECT_LE(block.height, rect.height);
    for (const TextLine& row : block.lines)
        for (const PlacedRun& run : row.runs) EXPECT_EQ(run.size, words.fontSize);
}

int Distance(const Uint8* a, const Uint8* b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

// Another player's line hangs its tail from the bubble's lower left corner unmirrored: the tail is
// drawn in the bubble's own fill and rim and opens the bubble's rim where it joins it, so the two
// read as one shape, not a pale wedge beside a closed box. (The player's own lines hang the same
// picture, mirrored, from the other corner.)
TEST_F(ChatPanelTest, AnotherPlayersBubbleAndItsTailAreOneShape) {
    Join("abcde");
    g.m.server->nameText->text = "나비<size=47>밴드</size>";  // so "abcde" is another player
    const int line = Say("안녕");
    engine::Image& tail = *chat().chatEdge[static_cast<std::size_t>(line)];
    ASSERT_EQ(tail.gameObject().transform.localScale.x, 1);
    const engine::GameObject& bubble = *chat().chatText[static_cast<std::size_t>(line)]->gameObject().parent();

    Screenshots shots;
    tail.gameObject().SetActive(false);
    const std::vector<Uint8> without = Pixels(shots.Take(g.game.scene()));
    tail.gameObject().SetActive(true);
    const std::vector<Uint8> with = Pixels(shots.Take(g.game.scene()));
    const auto at = [](const std::vector<Uint8>& picture, float x, float y) {
        const int row = kCanvasHeight - 1 - static_cast<int>(y), column = static_cast<int>(x);
        return &picture[(static_cast<std::size_t>(row) * kCanvasWidth + static_cast<std::size_t>(column)) * 4];
    };
    // The bubble's own colours: its fill low in its empty last row, its rim halfway up its side.
    const engine::Rect box = engine::CanvasRect(bubble);
    const Uint8* fill = at(without, box.x + 40, box.y + 14);
    const Uint8* rim = at(without, box.x + 3, box.y + box.height / 2);
    ASSERT_GT(Distance(fill, rim), 60);

    constexpr int kSame = 24;
    int changed = 0, ownColours = 0, rimColoured = 0, rimOpened = 0;
    const engine::Rect reach = engine::CanvasRect(tail.gameObject());
    for (float y = reach.y; y < reach.y + reach.height; ++y)
        for (float x = reach.x; x < reach.x + reach.width; ++x) {
            const Uint8* before = at(without, x, y);
            const Uint8* after = at(with, x, y);
            if (Distance(before, after) <= 30) continue;
            ++changed;
            ownColours += Distance(after, fill) <= kSame || Distance(after, rim) <= kSame;
            rimColoured += Distance(after, rim) <= kSame;
            rimOpened += box.Contains({x, y}) && Distance(before, rim) <= kSame && Distance(after, fill) <= kSame;
        }
    ASSERT_GT(changed, 300) << "the tail is hardly drawn";
    EXPECT_GE(ownColours, changed * 8 / 10) << "the tail is not drawn in the bubble's colours";
    EXPECT_GE(rimColoured, changed * 15 / 100) << "the tail has no rim";
    EXPECT_GE(rimOpened, 20) << "the bubble's rim runs on across the tail's root";
}

}  // namespace
}  // namespace sdl
