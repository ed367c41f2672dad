/*
 * Checks and counts the characters of UTF-8 text by decoding one code point at a time.
 * NextCodePoint moves the position only on success, so the check stops at the first failure while
 * the count steps over the bad byte itself.
 */
#include "game/startup/NicknameRules.h"

#include <cstdint>
#include <optional>

namespace nickname {

namespace {

// Decodes one well-formed UTF-8 sequence at `at` (shortest form, no surrogates) and moves past it.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        length = 1, cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (int k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: for EA B0 80 cp goes 0xA, 0x2B0, 0xAC00, which is
        // 가.
        cp = (cp << 6) | (byte(at + k) & 0x3F);
    }
    // Indexed by length, the least value that needs that many bytes; C0 80 decodes to 0, below
    // 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    at += length;
    return cp;
}

bool Allowed(char32_t cp) {
    return (cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || (cp >= U'0' && cp <= U'9') ||
           (cp >= U'가' && cp <= U'힣');
}

}  // namespace

// Empty text passes, so a caller that needs at least one character must test for that separately.
bool OnlyLettersDigitsAndSyllables(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto cp = NextCodePoint(text, at);
        if (!cp || !Allowed(*cp)) return false;
    }
    return true;
}

int CodePointCount(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count)
        if (!NextCodePoint(text, at)) ++at;  // a stray byte counts as one character
    return count;
}

}  // namespace nickname
