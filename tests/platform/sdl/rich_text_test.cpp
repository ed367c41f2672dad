/*
 * Compares the run lists that ParseRichText returns with tables of expected ones, each run holding
 * its text, size and colour. A first table covers the tag grammar at one base size and colour, so
 * a run departs from 30 and white only where a tag took effect. A second varies the scale
 * argument, and the last test passes text composed by chattext through the same parser, which ties
 * what the chat code builds to what a player would see.
 */
#include "platform/sdl/RichText.h"

#include <string>
#include <vector>

#include "game/chat/ChatText.h"

#include <gtest/gtest.h>

namespace sdl {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};
constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kRose{0xD2, 0x39, 0x53, 255};
// Alpha comes from the tag here: the last two digits of #00800080 are 0x80, while a six-digit
// colour such as #D23953 is expected to be opaque.
constexpr SDL_Color kHalfGreen{0, 0x80, 0, 0x80};

// The whole list is compared, so how text is split counts too: neighbouring pieces of equal style
// must come back as one run, and empty text as no run.
struct Case {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ParsesRunsAndKeepsWhatIsNotATagLiteral) {
    // A closer must match the innermost open tag. In the crossed case </size> meets an open
    // colour, so it stays as red text; </color> then closes the colour, and <size=40>, left
    // without a closer, is literal at size 30.
    const std::vector<Case> cases = {
        {"plain", "냥코인이 부족합니다.", {{"냥코인이 부족합니다.", 30, kWhite}}},
        {"empty", "", {}},
        {"size", "치즈<size=47>밴드</size>", {{"치즈", 30, kWhite}, {"밴드", 47, kWhite}}},
        {"hex colour", "<color=#D23953>x2</color> 보너스", {{"x2", 30, kRose}, {" 보너스", 30, kWhite}}},
        {"hex colour with alpha", "<color=#00800080>a</color>", {{"a", 30, kHalfGreen}}},
        {"named colour", "<color=red>!</color>", {{"!", 30, kRed}}},
        {"quoted value", "<color=\"red\">!</color>", {{"!", 30, kRed}}},
        {"nested", "<size=45>a<color=red>b</color>c</size>d",
         {{"a", 45, kWhite}, {"b", 45, kRed}, {"c", 45, kWhite}, {"d", 30, kWhite}}},
        {"same tag nested", "<size=20>a<size=40>b</size>c</size>",
         {{"a", 20, kWhite}, {"b", 40, kWhite}, {"c", 20, kWhite}}},
        {"unclosed tag stays literal", "<size=47>밴드", {{"<size=47>밴드", 30, kWhite}}},
        {"stray closer stays literal", "밴드</size>", {{"밴드</size>", 30, kWhite}}},
        {"crossed tags stay literal", "<size=40><color=red>a</size></color>",
         {{"<size=40>", 30, kWhite}, {"a</size>", 30, kRed}}},
        {"bad colour stays literal", "<color=#12345>a</color>", {{"<color=#12345>a</color>", 30, kWhite}}},
        {"unknown colour name stays literal", "<color=chartreuse>a</color>", {{"<color=chartreuse>a</color>", 30, kWhite}}},
        {"bad size stays literal", "<size=abc>a</size> <size=-3>b</size>", {{"<size=abc>a</size> <size=-3>b</size>", 30, kWhite}}},
        {"unknown tag stays literal", "<b>굵게</b>", {{"<b>굵게</b>", 30, kWhite}}},
        {"lone angle brackets", "3 < 5 > 1 <", {{"3 < 5 > 1 <", 30, kWhite}}},
        {"bracket inside a would-be tag", "<<size=20>a</size>", {{"<", 30, kWhite}, {"a", 20, kWhite}}},
        {"empty run between tags", "<size=20></size>a", {{"a", 30, kWhite}}},
        {"noparse keeps tags as text", "<noparse><color=red>a</color></noparse>b",
         {{"<color=red>a</color>b", 30, kWhite}}},
        {"noparse inside styling", "<size=20><noparse></size></noparse></size>", {{"</size>", 20, kWhite}}},
        {"unclosed noparse stays literal", "<noparse><size=20>a</size>",
         {{"<noparse>", 30, kWhite}, {"a", 20, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseRichText(c.text, 30, kWhite), c.runs);
    }
}

// A size tag is in the label's units: drawn at a window's scale it keeps its proportion to the
// label's size, and a label that takes no size tags draws the whole text at its own size.
TEST(RichTextTest, SizeTagsScaleWithTheLabelOrChangeNothing) {
    struct Case {
        float scale;
        // Already scaled by the caller, unlike the number in the tag: at scale 0.5 the label's 40
        // is passed as 20, and only the tag's 47 is multiplied by the parser.
        int base;
        std::vector<TextRun> runs;
    };
    // 47 at half scale is 23.5 and is expected as 24. Scale 0 drops the size tags rather than
    // showing them, which leaves one run at the base size.
    const std::vector<Case> cases = {
        {1, 40, {{"치즈", 40, kWhite}, {"밴드", 47, kWhite}}},
        {0.5f, 20, {{"치즈", 20, kWhite}, {"밴드", 24, kWhite}}},
        {2, 80, {{"치즈", 80, kWhite}, {"밴드", 94, kWhite}}},
        {0, 40, {{"치즈밴드", 40, kWhite}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ParseRichText("치즈<size=47>밴드</size>", c.base, kWhite, c.scale), c.runs);
    }
}

// A chat message's own markup is shown as typed; only the game's styling around it takes effect.
TEST(RichTextTest, ChatMessagesShowTheirMarkupLiterally) {
    // The same colour as the #D6A13D typed in one of the messages, so a tag that took effect there
    // would give text styled just like a real band name.
    constexpr SDL_Color kBandName{0xD6, 0xA1, 0x3D, 255};
    struct Message {
        const char* text;
        // A std::string, since the expected run is built with "\n" + m.shown, and two plain C
        // strings cannot be added.
        std::string shown;
    };
    const std::vector<Message> messages = {
        {"<color=red>빨강</color><size=200>크게", "<color=red>빨강</color><size=200>크게"},
        {"<color=#D6A13D>가짜밴드</color>님이 입장하였습니다.", "<color=#D6A13D>가짜밴드</color>님이 입장하였습니다."},
        {"a</noparse><size=90>b</size>", "a</noparse><size=90>b</size>"},
        {"평범한 말", "평범한 말"},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.text);
        // Exactly two runs are allowed: the name in its colour, then the line break and message in
        // the default style. A typed </noparse> must therefore come out as text as well.
        EXPECT_EQ(ParseRichText(chattext::LineText("냥이", m.text), 30, kWhite),
                  (std::vector<TextRun>{{"냥이밴드", 30, kBandName}, {"\n" + m.shown, 30, kWhite}}));
    }
    // The preview's cut counts the characters as typed and never leaves half a tag working.
    EXPECT_EQ(ParseRichText(chattext::PreviewText("냥이", "<size=200>0123456789"), 30, kWhite),
              (std::vector<TextRun>{{"냥이밴드 : <size=200>01234..", 30, kWhite}}));
}

}  // namespace
}  // namespace sdl
