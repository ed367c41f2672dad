#include "platform/sdl/TextLayout.h"

#include <gtest/gtest.h>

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

TEST_F(TextLayoutTest, KoreanBreaksBetweenSyllablesButNotBeforeClosingPunctuation) {
    const std::string text = "버스킹 공연 즐길만 한가냥?";
    const int wrap = Width("버스킹 공");
    const TextBlock block = Layout(text, wrap);
    ASSERT_GE(block.lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : block.lines) {
        const std::string lineText = LineText(line);
        EXPECT_LE(line.width, wrap) << lineText;
        EXPECT_FALSE(lineText.starts_with("?")) << lineText;
        EXPECT_FALSE(lineText.starts_with(" ")) << lineText;
        joined += lineText;
    }
    EXPECT_EQ(Lines(block)[0], "버스킹 공");  // a syllable follows the space on the same line
    EXPECT_TRUE(Lines(block).back().ends_with("냥?"));
    std::string withoutSpaces;
    for (char c : text)
        if (c != ' ') withoutSpaces += c;
    std::string joinedWithoutSpaces;
    for (char c : joined)
        if (c != ' ') joinedWithoutSpaces += c;
    EXPECT_EQ(joinedWithoutSpaces, withoutSpaces);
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
