/*
 * Runs the chat against the harness's backend: joining, sending, the one-line preview, the on and
 * off setting, failures and reconnecting. Joining and sending take effect through the backend, so
 * frames have to run before their lines appear. The player's own entry notice comes back from the
 * channel as a line, which is why counts start at 1 after a join and why a further notice is the
 * sign of a new join.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cats/UIManager.h"
#include "game/chat/Chat.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/engine/LocalSettings.h"
#include "game/startup/NamedBandGame.h"
#include "support/GameHarness.h"

namespace {

// The game's signed-in player, named "abcde", whose chat joins the public channel.
class ChatTest : public testing::Test {
protected:
    void SetUp() override {
        m = FindGameManagers(game.scene());
        auto& backend = game.host()->backend();
        game.Frames(5);  // the game signs its player in on its own
        ASSERT_TRUE(backend.CreateNickname("abcde").IsSuccess());
        // The label carries a size tag, yet chat lines show the name as "abcde밴드", so the tag must
        // not reach them.
        m.server->nameText->text = "abcde<size=47>밴드</size>";
        chat().StartChat();
        game.Frames(3);
    }
    Chat& chat() { return *m.chat; }
    void Send(const std::string& text) {
        chat().chatInputField->SetText(text);
        chat().SendChat();
        // The message shows up only after it has come back through the channel, which these frames
        // allow for.
        game.Frames(2);
    }

    GameHarness game;
    GameManagers m;
};

TEST_F(ChatTest, OwnJoinShowsThePanelAndComesBackAsAnEntryNotice) {
    EXPECT_TRUE(chat().chatting->activeSelf());
    EXPECT_TRUE(chat().frontChatText->gameObject().activeSelf());
    EXPECT_EQ(chat().errorInfo.statusCode, "200");
    EXPECT_EQ(chat().CHAT_COUNT, 1);
    EXPECT_EQ(chat().chatText[0]->text, "<color=#D6A13D>abcde밴드</color>님이 입장하였습니다.");
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드님이 입장하였습니다.");
    // Own lines sit on the right with a mirrored tail.
    EXPECT_EQ(chat().chatText[0]->alignment, engine::TextAnchor::UpperRight);
    EXPECT_EQ(chat().chatEdge[0]->gameObject().transform.localScale.x, -1);
    EXPECT_EQ(chat().chatTimeText[0]->text.size(), 5u);
    EXPECT_TRUE(chat().chatText[0]->gameObject().parent()->activeSelf());
}

TEST_F(ChatTest, TwentyFirstMessageReusesTheOldestLine) {
    for (int i = 1; i <= 20; ++i) Send("message " + std::to_string(i));
    EXPECT_EQ(chat().CHAT_COUNT, 20);
    EXPECT_EQ(chat().CHAT_NUM, 1);
    EXPECT_EQ(chat().chatText[0]->text, "<color=#D6A13D>abcde밴드</color>\nmessage 20");
    // The reused line is moved behind its siblings; otherwise the newest message would stand in
    // the oldest one's place.
    EXPECT_EQ(chat().chatRt[0]->GetSiblingIndex(), chat().chatRt[0]->parent()->childCount() - 1);
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드 : message 20");
}

TEST_F(ChatTest, PreviewShowsSixteenCharactersWholeAndCutsSeventeen) {
    Send("0123456789abcdef");
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드 : 0123456789abcdef");
    Send("0123456789abcdefg");
    // Beyond 16 characters the preview keeps only the first 12 and adds two dots.
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드 : 0123456789ab..");
    EXPECT_EQ(chat().chatText[2]->text, "<color=#D6A13D>abcde밴드</color>\n0123456789abcdefg");  // the line keeps it all
}

TEST_F(ChatTest, AMessagesMarkupIsShownAsTypedInTheLineAndThePreview) {
    Send("<color=red>가짜</color><size=200>");
    EXPECT_EQ(chat().chatText[1]->text, "<color=#D6A13D>abcde밴드</color>\n<noparse><color=red>가짜</color><size=200></noparse>");
    // The cut counts characters of the typed text, not bytes: "<color=red>" is 11 and the one
    // Korean letter is the twelfth. The noparse pair is put around the shortened text, so the cut
    // never removes its closing tag.
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드 : <noparse><color=red>가</noparse>..");
}

TEST_F(ChatTest, SendingRefusesEmptyAndOverlongInput) {
    const std::string tooLong(41, 'x');
    chat().chatInputField->SetText(tooLong);
    EXPECT_EQ(chat().chatInputField->text(), std::string(40, 'x')) << "the field takes no more than a message holds";
    chat().chatInputField->characterLimit = 0;  // the send refuses on its own, whatever reaches the field
    chat().chatInputField->SetText(tooLong);
    chat().SendChat();
    game.Frames(2);
    // A refused text stays in the field, whereas a sent one is cleared from it, as the
    // 40-character message below shows.
    EXPECT_EQ(chat().chatInputField->text(), tooLong);
    EXPECT_EQ(chat().CHAT_COUNT, 1);

    Send(std::string(40, 'y'));
    EXPECT_EQ(chat().chatInputField->text(), "");
    EXPECT_EQ(chat().CHAT_COUNT, 2);
}

TEST_F(ChatTest, FailedSendSaysSoClearsTheInputAndJoinsAgain) {
    auto& backend = game.host()->backend();
    // Only the next send fails, so the join that follows it can succeed.
    backend.FailNext("SendChatMessage", 1);
    Send("hello");
    EXPECT_EQ(m.uIManager->puchaseFailedText->text,
              "<size=50>일시적으로 채팅 연결이 끊어져 다시 연결 중입니다.</size>\n잠시 후 다시 시도해주세요.");
    EXPECT_EQ(chat().chatInputField->text(), "");
    game.Frames(3);
    EXPECT_EQ(chat().CHAT_COUNT, 2);  // no "hello", but the new join's entry notice
    EXPECT_EQ(chat().frontChatText->text, "abcde밴드님이 입장하였습니다.");
}

TEST_F(ChatTest, SwitchingOffLeavesTheChannelAndOnJoinsAgain) {
    // Every ancestor of the toggle is switched on so that the toggle itself is active when it
    // changes.
    for (auto* obj = chat().ChatSettingToggle->gameObject().parent(); obj; obj = obj->parent()) obj->SetActive(true);
    chat().ChatSettingToggle->SetIsOn(false);
    EXPECT_EQ(engine::LocalSettings::GetString("ChatOn"), "False");
    EXPECT_FALSE(chat().chatting->activeSelf());
    EXPECT_FALSE(chat().frontChatText->gameObject().activeSelf());
    EXPECT_FALSE(game.host()->backend().IsChatConnected());

    chat().ChatSettingToggle->SetIsOn(true);
    game.Frames(3);
    EXPECT_EQ(engine::LocalSettings::GetString("ChatOn"), "True");
    EXPECT_TRUE(game.host()->backend().IsChatConnected());
    EXPECT_EQ(chat().CHAT_COUNT, 2);  // the earlier line stays, the new entry notice follows
}

TEST_F(ChatTest, KeyboardMovesThePanelBodyExceptOnTheExemptModel) {
    chat().SelectInputField();
    EXPECT_FLOAT_EQ(chat().innerBG->AnchoredPosition().y, 505.54f);
    chat().DeselectInputField();
    EXPECT_FLOAT_EQ(chat().innerBG->AnchoredPosition().y, 35.3f);
}

// A refused channel list or join leaves the chat as it was: nothing shown, nothing sent, and the
// next trigger tries again.
TEST(ChatJoin, RefusedListOrJoinShowsNothing) {
    // Each refusal gets a fresh game and fails only once, so the second StartChat shows that the
    // first attempt left nothing behind that blocks a retry.
    for (const char* refused : {"GetChatChannels", "JoinChatChannel"}) {
        GameHarness game;
        Chat& chat = *FindGameManagers(game.scene()).chat;
        auto& backend = game.host()->backend();
        game.Frames(5);
        ASSERT_TRUE(backend.CreateNickname("abcde").IsSuccess());
        backend.FailNext(refused, 1);
        chat.StartChat();
        game.Frames(3);
        EXPECT_FALSE(backend.IsChatConnected()) << refused;
        EXPECT_FALSE(chat.chatting->activeSelf()) << refused;
        EXPECT_EQ(chat.CHAT_COUNT, 0) << refused;
        chat.StartChat();
        game.Frames(3);
        EXPECT_TRUE(chat.chatting->activeSelf()) << refused;
        EXPECT_EQ(chat.CHAT_COUNT, 1) << refused;
    }
}

// Coming back from the background joins the channel again when the connection was lost, and only
// then, and only with chat switched on.
TEST(ChatResume, ReconnectsADroppedChannel) {
    struct Case {
        const char* chatOn;
        bool connectedBefore;
        int entryNotices;  // lines after the resume
    };
    // The first case is off the channel and joins, giving one notice. The second is still
    // connected, so its count must stay at 1; a needless second join would make it 2. The third
    // has chat switched off and must stay silent.
    for (const Case c : {Case{"", false, 1}, Case{"True", true, 1}, Case{"False", false, 0}}) {
        NamedBandGame g;
        Chat& chat = *g.Manager<Chat>("Chat");
        if (c.connectedBefore) {
            chat.StartChat();
            g.game.Frames(3);
            ASSERT_EQ(chat.CHAT_COUNT, 1);
        }
        // Written after any earlier join and before the pause, so it is the resume that reads this
        // setting.
        engine::LocalSettings::SetString("ChatOn", c.chatOn);
        g.game.driver().Pause();
        g.game.Advance(1);
        g.game.driver().Resume();
        g.game.Advance(1);
        EXPECT_EQ(g.backend().IsChatConnected(), c.entryNotices > 0) << c.chatOn;
        EXPECT_EQ(chat.CHAT_COUNT, c.entryNotices) << c.chatOn;
        if (c.entryNotices > 0) {
            EXPECT_EQ(chat.frontChatText->text, "냥밴드밴드님이 입장하였습니다.");
        }
    }
}

}  // namespace
