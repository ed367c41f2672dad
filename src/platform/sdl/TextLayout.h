#pragma once
#include "platform/sdl/FontManager.h"
#include "platform/sdl/RichText.h"

#include <vector>

namespace sdl {

enum class HAlign { Left, Center, Right };

// A piece of one line in one size and colour, at x pixels from the block's left edge.
struct PlacedRun {
    std::string text;
    int size = 0;
    SDL_Color color{};
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<PlacedRun> runs;
    int y = 0;        // top of the line within the block
    int width = 0;    // without trailing spaces
    int height = 0;
    int ascent = 0;   // baseline below y
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    bool splitAWord = false;  // a word wider than the line had to be split
};

// Lays runs out in lines. With wrapWidth > 0 lines wrap at spaces, and kana and ideographs may
// also wrap between characters (those scripts are written without word spaces); Korean words are
// kept whole. A word wider than the line is split where it must. '\n' always breaks. The block is
// wrapWidth wide when wrapping, else as wide as its widest line, and each line is aligned within it.
TextBlock LayoutText(const std::vector<TextRun>& runs, int baseSize, FontManager& fonts, int wrapWidth, HAlign align);

// A label's text as the window shows it: parsed (ParseRichText, with its size tags scaled by
// sizeTagScale) and laid out at `size`; where a word is wider than the label, at the largest
// smaller size, down to kSmallestFit of it, at which every word fits whole. A word that is too
// wide even at kSmallestFit is broken between characters (never inside one), at `size`.
constexpr float kSmallestFit = 0.8f;
TextBlock LayoutLabel(std::string_view richText, int size, float sizeTagScale, SDL_Color color, FontManager& fonts,
                      int wrapWidth, HAlign align);

}  // namespace sdl
