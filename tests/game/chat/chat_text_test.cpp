/*
 * Checks the chat formatting, from the cut preview and the coloured full line down to the helpers
 * that count and take characters. Literal inputs are compared with exact strings, so a changed
 * label, colour or width fails here.
 */
#include "game/chat/ChatText.h"

#include <gtest/gtest.h>

namespace {

TEST(ChatText, PreviewCutsLongMessagesToTheSharedWidth) {
    struct Case {
        std::string nickname, text, preview;
    };
    // The last case is the join marker: an entry notice replaces both the separator and the text.
    const Case cases[] = {
        {"abcde", "0123456789abcdef", "abcde밴드 : 0123456789abcdef"},     // 16 characters: whole
        {"abcde", "0123456789abcdefg", "abcde밴드 : 0123456789ab.."},     // 17: 17 - 5 = 12 kept
        {"냥이", "가나다라마바사아자차카타파하가나다", "냥이밴드 : 가나다라마바사아자차카타파하가.."},  // 17 Korean, 15 kept
        {"abcde", "ahyyaoDMtjcVYmm", "abcde밴드님이 입장하였습니다."},
    };
    for (const Case& c : cases) EXPECT_EQ(chattext::PreviewText(c.nickname, c.text), c.preview) << c.text;
}

TEST(ChatText, LinesNameTheBandAndTheJoinMarkerIsAnEntryNotice) {
    EXPECT_EQ(chattext::LineText("냥이", "안녕"), "<color=#D6A13D>냥이밴드</color>\n안녕");
    EXPECT_EQ(chattext::LineText("냥이", "ahyyaoDMtjcVYmm"), "<color=#D6A13D>냥이밴드</color>님이 입장하였습니다.");
}

TEST(ChatText, CharactersAreCodePoints) {
    // A Hangul syllable takes three bytes in UTF-8, so this string has 8 bytes but 4 characters.
    EXPECT_EQ(chattext::CharCount("밴드ab"), 4u);
    EXPECT_EQ(chattext::FirstChars("밴드ab", 1), "밴");
    EXPECT_EQ(chattext::FirstChars("ab", 5), "ab");
    EXPECT_EQ(chattext::NicknameOfBandLabel("냥이<size=47>밴드</size>"), "냥이");
    EXPECT_EQ(chattext::NicknameOfBandLabel("short"), "");
}

}  // namespace
