/*
 * Draws random numbers from one process-wide generator that both Range overloads share, so a run
 * repeats only if the seed and the order of calls are the same.
 */
#include "platform/engine/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(1);
    return generator;
}
}  // namespace

void Random::InitState(std::uint64_t seed) {
    // Folds the upper half into the lower, so seeds that differ only above bit 31 still give
    // different sequences.
    Generator().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}

std::uint32_t Random::NextBits() { return static_cast<std::uint32_t>(Generator()()); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits before subtracting, since the distance between two ints can exceed int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t bits;
    // With a span of 3 the limit is 4294967295, so only that one draw is rejected.
    do bits = NextBits();
    while (bits >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(bits % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double unit = UnitFromBits(NextBits());
    const float value = static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * unit);
    // Rounding to float must not step outside the range.
    if (minInclusive <= maxInclusive) return value < minInclusive ? minInclusive : value > maxInclusive ? maxInclusive : value;
    return value;
}

}  // namespace engine
