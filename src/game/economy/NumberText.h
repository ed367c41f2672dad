#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// Decimal texts of the numbers the economy shows or hands to the ledger.
namespace numbertext {

// The whole part of a non-negative amount; amounts of 2^64 or more read as 2^64 - 1, negative
// ones and NaN as 0.
std::uint64_t WholeAmount(double amount);

// A gold amount written as decimal text ("1,500", " 2000000 ") as base-10,000 digits, least
// significant first. Amounts come from the charts and from our own whole numbers: anything that
// is not a whole number reads as nothing to pay ({0}) rather than a price nobody can read.
std::vector<int> GoldDigits(std::string text);

// The shortest decimal text that reads back as the same 32-bit float ("1.1", "2.5", "30").
std::string Shortest(float value);

// A short text put together in place: the gold counter and the price texts are rewritten on
// every tap, and building them this way costs no allocation. A part that would not fit is cut
// off (the longest text these counters show is a few dozen bytes).
class ShortText {
public:
    void Append(std::string_view part) {
        const std::size_t n = part.size() < kCapacity - size_ ? part.size() : kCapacity - size_;
        std::memcpy(buffer_ + size_, part.data(), n);
        size_ += n;
    }
    void AppendInt(long long value);
    void AppendPadded4(long long value);  // at least four places, leading zeros ("{0:D4}")
    // The large-number unit n: 1 to 12 the Korean names 원 … 극, then "M" to "Z" and "AA" to
    // "ZZ" (unit 27 is "AA", 702 is "ZZ"); nothing beyond 702.
    void AppendUnitName(int unit);

    std::string_view view() const { return {buffer_, size_}; }
    void WriteTo(std::string& target) const { target.assign(buffer_, size_); }

private:
    static constexpr std::size_t kCapacity = 128;
    // A part of a size known here: copied without a call, or not at all when it would not fit.
    template <std::size_t N>
    void Put(const char* part) {
        if (kCapacity - size_ < N) return;
        std::memcpy(buffer_ + size_, part, N);
        size_ += N;
    }

    char buffer_[kCapacity];
    std::size_t size_ = 0;
};

// The balance form of a gold amount in base-10,000 digits, least significant first: the highest
// place with its unit and the next one padded to four places with its own ("12만 0345원"), or "0원".
template <class Digit>
void AppendBalance(ShortText& text, const std::vector<Digit>& digits) {
    int h = static_cast<int>(digits.size()) - 1;
    while (h >= 0 && digits[h] == 0) --h;
    const auto digit = [&digits](int k) { return static_cast<long long>(digits[k]); };
    if (h < 0) {
        text.Append("0");
    } else {
        text.AppendInt(digit(h));
        if (h >= 1) {
            text.AppendUnitName(h + 1);
            text.AppendPadded4(digit(h - 1));
            if (h >= 2) text.AppendUnitName(h);
        }
    }
    text.Append("원");
}

}  // namespace numbertext
