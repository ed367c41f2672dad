#include "game/economy/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace numbertext {

std::string Whole(double amount) {
    constexpr double kTwoTo64 = 18446744073709551616.0;
    std::uint64_t whole = 0;
    if (amount >= kTwoTo64)
        whole = std::numeric_limits<std::uint64_t>::max();
    else if (amount >= 1)  // also false for NaN
        whole = static_cast<std::uint64_t>(amount);
    return std::to_string(whole);
}

std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace numbertext
