/*
 * Converts between gold amounts and text. GoldDigits splits a written amount into base-10,000
 * digits, and ShortText builds display text in a fixed buffer from numbers and unit names. The
 * Append methods write through Append or Put, which respect the buffer's capacity.
 */
#include "game/economy/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace numbertext {

// Commas are dropped, outer spaces trimmed and the rest cut into groups of four from the right:
// "1,234,567" becomes {4567, 123}.
std::vector<int> GoldDigits(std::string text) {
    std::erase(text, ',');
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    const auto first = std::find_if(text.begin(), text.end(), notSpace);
    // The backward search stops at first, so blank text gives an empty range instead of running
    // past it.
    const auto last = std::find_if(text.rbegin(), std::make_reverse_iterator(first), notSpace).base();
    const std::string_view digits(text.data() + (first - text.begin()), static_cast<std::size_t>(last - first));
    const bool whole = !digits.empty() &&
                       std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); });
    if (!whole) return {0};
    std::vector<int> groups;
    for (std::size_t end = digits.size(); end > 0; end -= std::min<std::size_t>(end, 4)) {
        int group = 0;
        for (std::size_t i = end > 4 ? end - 4 : 0; i < end; ++i) group = group * 10 + (digits[i] - '0');
        groups.push_back(group);
    }
    return groups;
}

std::uint64_t WholeAmount(double amount) {
    constexpr double kTwoTo64 = 18446744073709551616.0;
    // Tested before the cast, because converting a double that does not fit the integer type is
    // undefined behaviour.
    if (amount >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    if (amount >= 1) return static_cast<std::uint64_t>(amount);  // also false for NaN
    return 0;
}

std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void ShortText::AppendInt(long long value) {
    if (value >= 0 && value <= 9999) {  // a single base-10,000 digit, by far the usual case
        // All four places are computed, then the leading zeros skipped: 345 gives "0345", and
        // three characters from digits + 1 print "345".
        const char digits[4] = {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
                                static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
        if (value >= 1000) return Put<4>(digits);
        if (value >= 100) return Put<3>(digits + 1);
        if (value >= 10) return Put<2>(digits + 2);
        return Put<1>(digits + 3);
    }
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Append({digits, static_cast<std::size_t>(result.ptr - digits)});
}

void ShortText::AppendPadded4(long long value) {
    if (value >= 0 && value <= 9999) {
        const char digits[4] = {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
                                static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
        return Put<4>(digits);
    }
    // The sign goes out before the padding, so -45 becomes "-0045" and not "00-45".
    if (value < 0) {
        Put<1>("-");
        value = -value;
    }
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = static_cast<std::size_t>(result.ptr - digits);
    for (std::size_t i = length; i < 4; ++i) Put<1>("0");
    Append({digits, length});
}

void ShortText::AppendUnitName(int unit) {
    // Every Korean unit name is one syllable: three bytes of UTF-8.
    static constexpr char kKorean[12][4] = {"원", "만", "억", "조", "경", "해", "시", "양", "구", "정", "재", "극"};
    if (unit >= 1 && unit <= 12) {
        Put<3>(kKorean[unit - 1]);
    } else if (unit >= 13 && unit <= 26) {
        // Letters continue the numbering after twelve Korean names, so unit 13 is 'A' + 12, "M".
        const char letter = static_cast<char>('A' + unit - 1);
        Put<1>(&letter);
    } else if (unit >= 27 && unit <= 702) {
        // Two-letter names count in base 26: unit 53 gives 52 / 26 - 1 = 1 and 52 % 26 = 0, so
        // "BA".
        const char letters[2] = {static_cast<char>('A' + (unit - 1) / 26 - 1), static_cast<char>('A' + (unit - 1) % 26)};
        Put<2>(letters);
    }
}

}  // namespace numbertext
