#include "platform/engine/RectLayout.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/TextLayout.h"

#include "GameOnScreen.h"
#include "game/chat/Chat.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace sdl
