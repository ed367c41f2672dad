/*
 * Parses chart cell text strictly into numbers, giving nothing unless the whole cell fits. Gold
 * amounts stay strings of digits, so their size is not bound by an integer type, and
 * CompareAmounts orders them.
 */
#include "datacheck/CellParse.h"

#include <charconv>
#include <cmath>

namespace datacheck {

namespace {
template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with `end` before
    // the "a" and is refused here. Out-of-range text such as "2147483648" for int32_t sets
    // `error`.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) { return ParseWhole<int32_t>(text); }

std::optional<uint32_t> ParseUint(std::string_view text) {
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return ParseWhole<uint32_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> ParseAmount(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c != ',') digits.push_back(c);
    const char* blanks = " \t\r\n";
    size_t begin = digits.find_first_not_of(blanks);
    if (begin == std::string::npos) return std::nullopt;
    digits = digits.substr(begin, digits.find_last_not_of(blanks) - begin + 1);
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // "0,050" has become "0050" by now and returns "50".
    size_t nonZero = digits.find_first_not_of('0');
    return nonZero == std::string::npos ? std::string("0") : digits.substr(nonZero);
}

int CompareAmounts(const std::string& a, const std::string& b) {
    // Without leading zeros the longer amount is the larger: "1000" beats "999", which plain text
    // order would reverse.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace datacheck
