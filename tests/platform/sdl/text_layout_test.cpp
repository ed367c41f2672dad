#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sdl {
namespace {

constexpr SDL_Color kWhite{255, 255, 255, 255};

std::string LineText(const TextLine& line) {
    std::string text;
    for (const PlacedRun& run : line.runs) text += run.text;
    return text;
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> lines;
    for (const TextLine& line : block.lines) lines.push_back(LineText(line));
    return lines;
}

class TextLayoutTest : public ::testing::Test {
protected:
    TextBlock Layout(const std::string& text, int wrapWidth, HAlign align = HAlign::Left) {
        return LayoutText(ParseRichText(text, 40, kWhite), 40, fonts, wrapWidth, align);
    }
    int Width(const std::string& text) { return fonts.Width(text, 40); }

    FontManager fonts;
};

TEST_F(TextLayoutTest, WrapsAtSpacesAndKeepsWordsWhole) {
    EXPECT_EQ(Lines(Layout("hello brave world", 0)), (std::vector<std::string>{"hello brave world"}));
    const TextBlock block = Layout("hello brave world", Width("hello brave") + 4);
    EXPECT_EQ(Lines(block), (std::vector<std::string>{"hello brave", "world"}));
    EXPECT_EQ(block.width, Width("hello brave") + 4);
    EXPECT_EQ(block.lines[1].y, block.lines[0].height);
    EXPECT_EQ(block.height, block.lines[0].height * 2);
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// Korean captions break at their spaces only: at any width from their longest word's up, every
// line is whole words of the caption, in order, and no line starts with closing punctuation.
TEST_F(TextLayoutTest, KoreanCaptionsWrapOnlyAtTheirSpaces) {
    for (const std::string caption : {"광고 보고 2배", "버스킹 공연 즐길만 한가냥?", "새 지역을 열면 쓸 수 있어요",
                                      "다음 보상까지 남은 시간", "오늘의 일일 미션 모두 완료", "데이터 불러오는 중 (95%).."}) {
        const std::vector<std::string> words = Words(caption);
        int longest = 0;
        for (const std::string& word : words) longest = std::max(longest, Width(word));
        for (int wrap = longest; wrap <= Width(caption); wrap += 9) {
            SCOPED_TRACE(caption + " at " + std::to_string(wrap));
            const TextBlock block = Layout(caption, wrap);
            std::vector<std::string> laid;
            for (const TextLine& line : block.lines) {
                EXPECT_LE(line.width, wrap);
                EXPECT_FALSE(LineText(line).starts_with("?") || LineText(line).starts_with("."));
                for (const std::string& word : Words(LineText(line))) laid.push_back(word);
            }
            EXPECT_EQ(laid, words);
            EXPECT_FALSE(block.splitAWord);
        }
    }
}

// A label whose word is wider than itself draws its text smaller, the word whole, rather than
// cut in two; only below the smallest size it may take is the word split.
TEST_F(TextLayoutTest, ALabelShrinksAWordWiderThanItselfRatherThanSplittingIt) {
    const std::string word = "광고보고2배";
    const int wrap = Width(word) * 9 / 10;
    const TextBlock fitted = LayoutLabel(word, 40, 1, kWhite, fonts, wrap, HAlign::Center);
    EXPECT_EQ(Lines(fitted), (std::vector<std::string>{word}));
    EXPECT_FALSE(fitted.splitAWord);
    EXPECT_LT(fitted.lines[0].runs[0].size, 40);
    EXPECT_GE(fitted.lines[0].runs[0].size, 40 * kSmallestFit);
    EXPECT_LE(fitted.lines[0].width, wrap);

    const TextBlock split = LayoutLabel(word, 40, 1, kWhite, fonts, Width(word) / 3, HAlign::Center);
    EXPECT_TRUE(split.splitAWord);
    EXPECT_GE(split.lines.size(), 2u);

    // A caption that wraps at a space keeps its size, and so does a size tag's run.
    const TextBlock wrapped = LayoutLabel("광고 보고 <size=30>2배</size>", 40, 1, kWhite, fonts, Width("광고 보고"), HAlign::Center);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"광고 보고", "2배"}));
    EXPECT_EQ(wrapped.lines[0].runs[0].size, 40);
    EXPECT_EQ(wrapped.lines[1].runs[0].size, 30);
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// A word far wider than its label (letters typed without a space into a chat bubble) is broken
// between its characters at the label's own size, rather than shrunk until it is tiny. Lines break
// only between whole code points, and words that fit still wrap at their spaces.
TEST_F(TextLayoutTest, ALabelBreaksAWordTooLongForItAtItsOwnSize) {
    const std::string letters = Repeat("abcdefghij", 4);
    const std::string hangul = Repeat("가나다라마바사아자차", 4);
    const struct Case {
        std::string text;
        int wrap;
        std::vector<std::string> wholeWords;  // words that must each stand whole on one line
    } cases[] = {
        {letters, Width(letters) / 3, {}},
        {hangul, Width(hangul) * 2 / 3, {}},
        {Repeat("é", 40), Width(Repeat("é", 40)) / 4, {}},
        {"<color=#D6A13D>치즈밴드</color>\n" + hangul, Width(hangul) / 2, {"치즈밴드"}},
        {"보세요 " + letters + " 좋아요", Width(letters) / 2, {"보세요", "좋아요"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.wrap));
        const TextBlock block = LayoutLabel(c.text, 40, 1, kWhite, fonts, c.wrap, HAlign::Left);
        EXPECT_TRUE(block.splitAWord);
        std::string joined;
        for (const TextLine& line : block.lines) {
            EXPECT_LE(line.width, c.wrap);
            for (const PlacedRun& run : line.runs) EXPECT_EQ(run.size, 40);
            const std::string text = LineText(line);
            // A line that began inside a code point would start with a continuation byte.
            if (!text.empty()) {
                EXPECT_NE(static_cast<unsigned char>(text[0]) & 0xC0, 0x80) << text;
            }
            joined += text;
        }
        const std::vector<std::string> lines = Lines(block);
        for (const std::string& word : c.wholeWords)
            EXPECT_TRUE(std::ranges::any_of(lines, [&](const std::string& line) { return line.find(word) != std::string::npos; }))
                << word;
        std::string expected;
        for (const TextRun& run : ParseRichText(c.text, 40, kWhite)) expected += run.text;
        std::erase_if(expected, [](char ch) { return ch == ' ' || ch == '\n'; });
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected);
    }
}

TEST_F(TextLayoutTest, SplitsAWordWiderThanTheLineAndHonoursNewlines) {
    const int wrap = Width("abcd") + 1;
    const TextBlock block = Layout("abcdefghij", wrap);
    std::string joined;
    for (const TextLine& line : block.lines) {
        EXPECT_LE(line.width, wrap);
        joined += LineText(line);
    }
    EXPECT_EQ(joined, "abcdefghij");
    EXPECT_GE(block.lines.size(), 3u);

    const TextBlock breaks = Layout("흠.. 어떤 점이 부족할까냥?\n\n의견을 남겨달라냥", 0);
    EXPECT_EQ(Lines(breaks), (std::vector<std::string>{"흠.. 어떤 점이 부족할까냥?", "", "의견을 남겨달라냥"}));
    EXPECT_GT(breaks.lines[1].height, 0);
}

TEST_F(TextLayoutTest, AlignsEachLineWithinTheBlock) {
    const int wrap = 600;
    const int width = Width("냥코인");
    EXPECT_EQ(Layout("냥코인", wrap, HAlign::Left).lines[0].runs[0].x, 0);
    EXPECT_EQ(Layout("냥코인", wrap, HAlign::Center).lines[0].runs[0].x, (wrap - width) / 2);
    EXPECT_EQ(Layout("냥코인", wrap, HAlign::Right).lines[0].runs[0].x, wrap - width);
    // Without wrapping the block is as wide as its widest line.
    const TextBlock two = Layout("a\nlonger line", 0, HAlign::Right);
    EXPECT_EQ(two.width, Width("longer line"));
    EXPECT_EQ(two.lines[0].runs[0].x, two.width - Width("a"));
}

TEST_F(TextLayoutTest, RunsOfOneLineShareTheTallestRunsHeightAndFollowEachOther) {
    const TextBlock block = Layout("치즈<size=80>밴드</size>!", 0);
    ASSERT_EQ(block.lines.size(), 1u);
    const TextLine& line = block.lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.height, fonts.LineHeight(80));
    EXPECT_EQ(line.ascent, fonts.Ascent(80));
    EXPECT_EQ(line.runs[1].x, line.runs[0].width);
    EXPECT_EQ(line.runs[2].x, line.runs[0].width + line.runs[1].width);
    EXPECT_EQ(line.runs[1].size, 80);
}

}  // namespace
}  // namespace sdl
