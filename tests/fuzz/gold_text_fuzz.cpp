// The gold texts of the charts read as base-10,000 digits, and any amount written back out in the
// game's unit names: text of any shape reads without a crash, every digit is a place of four
// decimals, and a whole number reads back as itself.
#include "game/economy/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<int> digits = numbertext::GoldDigits(text);
    if (digits.empty()) std::abort();
    for (int digit : digits)
        if (digit < 0 || digit > 9999) std::abort();
    numbertext::ShortText shown;
    for (size_t k = digits.size(); k-- > 0;) {
        shown.AppendPadded4(digits[k]);
        shown.AppendUnitName(static_cast<int>(k) + 1);
    }
    // A plain number of up to 18 digits written back from its digits is the same number.
    if (size > 0 && size <= 18 && text.find_first_not_of("0123456789") == std::string::npos) {
        unsigned long long value = 0;
        for (size_t k = digits.size(); k-- > 0;) value = value * 10000 + static_cast<unsigned long long>(digits[k]);
        if (value != std::stoull(text)) std::abort();
    }
    return 0;
}
