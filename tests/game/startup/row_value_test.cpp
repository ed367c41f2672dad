#include "game/startup/RowValue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace {

// A stored number reads as the int it says; what no int can hold reads as the nearest one, so a
// damaged row can neither wrap a count round nor crash the loader.
TEST(RowValue, WholeNumbersReadAsTheNearestIntTheyFitIn) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        const char* stored;
        int read;
    } cases[] = {{"42", 42},         {"-7", -7},   {"3.0", 3},     {"2.9", 2},
                 {"abc", 0},         {"", 0},      {"2147483647", kMax},
                 {"121111111111111111111111111", kMax}, {"-1e30", kMin}, {"1e10", kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const nlohmann::json row = {{"fish", {{"N", c.stored}}}};
        EXPECT_EQ(rowvalue::Int(row, "fish"), c.read);
    }
}

}  // namespace
