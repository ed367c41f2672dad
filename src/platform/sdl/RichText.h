#pragma once
#include <SDL_pixels.h>

#include <string>
#include <string_view>
#include <vector>

namespace sdl {

// One stretch of text drawn in a single size and colour.
struct TextRun {
    std::string text;
    int size = 0;
    SDL_Color color{255, 255, 255, 255};
};

bool operator==(const TextRun& a, const TextRun& b);

// Splits a label into runs by its <size=N> and <color=#RRGGBB[AA]|name> tags. Tags nest; a tag
// takes effect only with its matching closer, properly nested, so an unclosed, stray or malformed
// tag is shown as the literal text the author typed rather than silently eaten. Between <noparse>
// and the next </noparse> nothing is a tag: text from outside (another player's chat) goes there.
// A <size=N> tag is in the label's own units, as its font size is: its run is N × sizeTagScale
// (the scale the label is drawn at, so that a name and its larger suffix keep their proportion in
// any window); with sizeTagScale 0 the tags change no size (every run at baseSize).
std::vector<TextRun> ParseRichText(std::string_view text, int baseSize, SDL_Color baseColor, float sizeTagScale = 1);

}  // namespace sdl
