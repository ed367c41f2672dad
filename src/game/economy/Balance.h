#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// Fish, jelly and silk are 32-bit counts. A grant that would carry one past the largest count
// stops there instead of wrapping round to a negative balance that would then be saved.
inline int AddToBalance(int balance, int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
