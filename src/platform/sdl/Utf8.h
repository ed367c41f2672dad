#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace sdl {

// Decodes the code point starting at `pos` and moves `pos` past it. A malformed byte decodes as
// U+FFFD and advances by one, so a broken string still lays out instead of looping or throwing.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

void AppendUtf8(std::string& out, char32_t codePoint);

// Scripts written without spaces between words (kana, ideographs) may wrap between any two
// characters. Korean is written with spaces between words, and only those break its lines: a
// word is kept whole, as Korean typesetting keeps it.
bool BreaksAnywhere(char32_t codePoint);

}  // namespace sdl
