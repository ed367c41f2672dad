#include "platform/sdl/TextLayout.h"

#include "platform/sdl/Utf8.h"

#include <algorithm>
#include <cmath>

namespace sdl {

namespace {

struct Glyph {
    char32_t codePoint;
    std::size_t run;
};

bool IsSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Closing punctuation stays on the line of the character before it.
bool IsClosingPunctuation(char32_t cp) {
    switch (cp) {
        case '.': case ',': case '!': case '?': case ')': case ']': case ':': case ';': case '~':
        case 0x3001: case 0x3002: case 0xFF01: case 0xFF0C: case 0xFF1F:
            return true;
        default:
            return false;
    }
}

std::vector<Glyph> Flatten(const std::vector<TextRun>& runs) {
    std::vector<Glyph> glyphs;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const std::string& text = runs[r].text;
        std::size_t pos = 0;
        while (pos < text.size()) glyphs.push_back({NextCodePoint(text, pos), r});
    }
    return glyphs;
}

// May a line break between glyph i - 1 and glyph i?
bool CanBreakBefore(const std::vector<Glyph>& glyphs, std::size_t i) {
    const char32_t before = glyphs[i - 1].codePoint;
    const char32_t here = glyphs[i].codePoint;
    if (IsSpace(here) || IsClosingPunctuation(here)) return false;
    return IsSpace(before) || BreaksAnywhere(before) || BreaksAnywhere(here);
}

class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, const std::vector<Glyph>& glyphs, FontManager& fonts)
        : runs_(runs), glyphs_(glyphs), fonts_(fonts) {}

    // Runs of glyphs [begin, end), trailing spaces dropped, measured piece by piece.
    TextLine Build(std::size_t begin, std::size_t end, int baseSize) const {
        while (end > begin && IsSpace(glyphs_[end - 1].codePoint)) --end;
        TextLine line;
        int x = 0;
        for (std::size_t i = begin; i < end;) {
            const std::size_t run = glyphs_[i].run;
            PlacedRun piece{{}, runs_[run].size, runs_[run].color, x, 0};
            for (; i < end && glyphs_[i].run == run; ++i) AppendUtf8(piece.text, glyphs_[i].codePoint);
            piece.width = fonts_.Width(piece.text, piece.size);
            x += piece.width;
            line.runs.push_back(std::move(piece));
        }
        line.width = x;
        if (line.runs.empty()) {
            line.height = fonts_.LineHeight(baseSize);
            line.ascent = fonts_.Ascent(baseSize);
        }
        for (const PlacedRun& piece : line.runs) {
            line.height = std::max(line.height, fonts_.LineHeight(piece.size));
            line.ascent = std::max(line.ascent, fonts_.Ascent(piece.size));
        }
        return line;
    }

    int Width(std::size_t begin, std::size_t end) const { return Build(begin, end, 1).width; }

private:
    const std::vector<TextRun>& runs_;
    const std::vector<Glyph>& glyphs_;
    FontManager& fonts_;
};

}  // namespace

TextBlock LayoutText(const std::vector<TextRun>& runs, int baseSize, FontManager& fonts, int wrapWidth, HAlign align) {
    const std::vector<Glyph> glyphs = Flatten(runs);
    const LineBuilder builder(runs, glyphs, fonts);
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    bool splitAWord = false;

    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // a break opportunity inside the current line, 0 if none yet
    for (std::size_t i = 0; i <= glyphs.size(); ++i) {
        if (i == glyphs.size() || glyphs[i].codePoint == '\n') {
            spans.emplace_back(lineStart, i);
            lineStart = i + 1;
            lastBreak = 0;
            continue;
        }
        if (wrapWidth <= 0) continue;
        if (i > lineStart && CanBreakBefore(glyphs, i)) lastBreak = i;
        if (IsSpace(glyphs[i].codePoint) || builder.Width(lineStart, i + 1) <= wrapWidth) continue;
        // Glyph i overflows: break at the last opportunity, or split the word right here.
        const std::size_t breakAt = lastBreak > lineStart ? lastBreak : std::max(i, lineStart + 1);
        if (lastBreak <= lineStart) splitAWord = true;
        spans.emplace_back(lineStart, breakAt);
        lineStart = breakAt;
        while (lineStart < glyphs.size() && IsSpace(glyphs[lineStart].codePoint)) ++lineStart;
        lastBreak = 0;
        i = lineStart - 1;  // the loop's ++ revisits the new line's first glyph
    }

    TextBlock block;
    block.splitAWord = splitAWord;
    for (const auto& [begin, end] : spans) {
        TextLine line = builder.Build(begin, end, baseSize);
        line.y = block.height;
        block.height += line.height;
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
    }
    if (wrapWidth > 0) block.width = wrapWidth;
    for (TextLine& line : block.lines) {
        const int spare = block.width - line.width;
        const int shift = align == HAlign::Left ? 0 : align == HAlign::Center ? spare / 2 : spare;
        for (PlacedRun& piece : line.runs) piece.x += shift;
    }
    return block;
}

TextBlock LayoutLabel(std::string_view richText, int size, float sizeTagScale, SDL_Color color, FontManager& fonts,
                      int wrapWidth, HAlign align) {
    const auto at = [&](int fit) {
        const float shrink = static_cast<float>(fit) / static_cast<float>(size);
        return LayoutText(ParseRichText(richText, fit, color, sizeTagScale * shrink), fit, fonts, wrapWidth, align);
    };
    TextBlock block = at(size);
    if (!block.splitAWord) return block;
    // Shrinking keeps a caption's word whole. A word too long for the label even at the smallest
    // size (a run of letters typed without a space) would only end up tiny and split all the
    // same: it is broken between its characters at the label's own size instead.
    const int smallest = std::max(1, static_cast<int>(std::ceil(static_cast<float>(size) * kSmallestFit)));
    if (at(smallest).splitAWord) return block;
    for (int fit = size - 1; block.splitAWord && fit >= smallest; --fit) block = at(fit);
    return block;
}

}  // namespace sdl
