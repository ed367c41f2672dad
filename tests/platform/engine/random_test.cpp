/*
 * Checks the range and repeatability rules of the random generator. It is seeded through a static
 * call, so the tests that draw numbers call InitState first and do not depend on what ran before
 * them.
 */
#include "platform/engine/Random.h"

#include <set>

#include <gtest/gtest.h>

namespace {

using engine::Random;

struct IntRange {
    int min, max;
    // An empty or reversed range has no value to draw and gives min: {5, 5} yields 5 and {9, 2}
    // yields 9.
    std::set<int> expected;  // every value drawn, and nothing else
};
void PrintTo(const IntRange& c, std::ostream* os) { *os << "[" << c.min << ", " << c.max << ")"; }

class IntegerRanges : public testing::TestWithParam<IntRange> {};

TEST_P(IntegerRanges, AreHalfOpen) {
    Random::InitState(7);
    std::set<int> seen;
    // With at most three possible values, 2000 draws reach all of them, and the fixed seed makes
    // the outcome the same on every run.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(GetParam().min, GetParam().max));
    EXPECT_EQ(seen, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerRanges,
                         testing::Values(IntRange{0, 3, {0, 1, 2}}, IntRange{-2, 1, {-2, -1, 0}}, IntRange{5, 6, {5}},
                                         IntRange{5, 5, {5}}, IntRange{9, 2, {9}}));

TEST(RealRanges, AreClosedAtBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0);
    // The largest input maps to exactly 1.0, which is what lets a real range reach its upper
    // bound.
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0);
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(-0.2f, 1.2f);
        ASSERT_GE(v, -0.2f);
        ASSERT_LE(v, 1.2f);
    }
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

TEST(Seeding, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

}  // namespace
