#pragma once
#include <string_view>

// The characters a band name may hold, judged on Unicode code points of UTF-8 text: Latin
// letters, digits and complete Hangul syllables (가 … 힣). Anything else — spaces, punctuation, a
// lone consonant or vowel, or bytes that are not UTF-8 — is a special character.
namespace nickname {

bool OnlyLettersDigitsAndSyllables(std::string_view text);
// Code points of valid UTF-8 text.
int CodePointCount(std::string_view text);

}  // namespace nickname
