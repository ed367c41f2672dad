/*
 * Types each name from a table into the nickname popup of a fresh signed-in game, then checks
 * either the exact warning or the name label that acceptance produces. Two entries need the
 * backend prepared first, and the loop recognises them by their text: one name is given to another
 * account, the other makes the next nickname write fail. The second test calls the nickname rules
 * directly, without a game.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/startup/NicknameRules.h"
#include "game/startup/StartupFixture.h"

namespace {

struct NicknameCase {
    const char* typed;
    const char* warning;  // nullptr: accepted
};

const NicknameCase kCases[] = {
    {"냥이밴드123", nullptr},
    {"Cat7", nullptr},
    {"가나다라마바사아", nullptr},  // eight characters
    {"가나다라마바사아자", "8글자 이내만 가능합니다."},
    {"", "특수문자, 공백은 사용이 불가합니다."},
    {"냥 이", "특수문자, 공백은 사용이 불가합니다."},
    {"냥이!", "특수문자, 공백은 사용이 불가합니다."},
    {"ㄱ", "특수문자, 공백은 사용이 불가합니다."},  // a lone consonant is no syllable
    {"냥이ㅏ", "특수문자, 공백은 사용이 불가합니다."},
    {"\xEB\x83", "특수문자, 공백은 사용이 불가합니다."},  // a cut-off syllable
    {"관리자", "해당 닉네임은 사용이 불가능합니다."},  // on the forbidden list
    {"관리자짱", nullptr},  // containing a listed word is fine
    {"나는운영자", "해당 닉네임은 사용이 불가능합니다."},  // a reserved word anywhere
    {"냥젤리좋아", "해당 닉네임은 사용이 불가능합니다."},
    {"포근악단1", "해당 닉네임은 사용이 불가능합니다."},
    {"먼저온이름", "중복된 닉네임이 존재합니다."},
    {"저장실패", "닉네임을 저장하지 못했습니다. 잠시 후 다시 시도해 주세요."},  // the service fails
};

TEST(NickNameSet, ChecksInOrderAndAcceptsOnlyWhatPasses) {
    for (const NicknameCase& c : kCases) {
        SCOPED_TRACE(c.typed);
        GameHarness::Options options;
        SignedInGame g(options);
        auto& backend = g.game.host()->backend();
        // Wrapped in std::string because == between a const char* and a literal compares
        // addresses. The text must match the table entry exactly, or that case runs without its
        // setup.
        if (std::string(c.typed) == "먼저온이름") {
            // Someone else holds the name: another account takes it, then this player signs in again.
            bool made = false;
            backend.CustomSignUpAsync("someone-else", "their-password-1", [&](const auto& r) { made = r.IsSuccess(); });
            g.game.Frames(1);
            ASSERT_TRUE(made);
            ASSERT_TRUE(backend.CreateNickname("먼저온이름").IsSuccess());
            g.game.Invoke("Gpgs.GPGSLogin");
            g.game.Frames(2);
        }
        if (std::string(c.typed) == "저장실패") backend.FailNext("CreateNickname", 1);
        g.server->nicknameSetPopup->SetActive(true);
        g.game.Type("@Server.nicknameInputField", c.typed);
        g.game.Invoke("Server.NickNameSet");
        if (c.warning) {
            EXPECT_TRUE(g.server->warningText->gameObject().activeSelf());
            EXPECT_EQ(g.server->warningText->text, c.warning);
            EXPECT_EQ(g.server->nicknameInputField->text(), "");
            EXPECT_TRUE(g.server->nicknameSetPopup->activeSelf());
        } else {
            EXPECT_FALSE(g.server->nicknameSetPopup->activeSelf());
            EXPECT_EQ(g.server->nameText->text, std::string(c.typed) + "<size=47>밴드</size>");
        }
    }
}

TEST(NicknameRules, CountsAndJudgesCodePointsNotBytes) {
    // Each of these syllables takes three bytes in UTF-8, so counting bytes would give 9.
    EXPECT_EQ(nickname::CodePointCount("가나다"), 3);
    // 힣 and 가 are the last and first precomposed Hangul syllables, U+D7A3 and U+AC00, so both ends
    // of that range are accepted.
    EXPECT_TRUE(nickname::OnlyLettersDigitsAndSyllables("힣가Az09"));
    EXPECT_FALSE(nickname::OnlyLettersDigitsAndSyllables("\xC0\xAF"));  // an overlong slash
    EXPECT_FALSE(nickname::OnlyLettersDigitsAndSyllables("é"));
}

}  // namespace
