#pragma once
#include <cstdint>

namespace engine {

// The game's one random source: seedable (--seed), so a headless run repeats exactly.
// Integer ranges are half-open — Range(0, 3) gives 0, 1 or 2; Range(5, 5) gives 5 — and real
// ranges are closed: Range(0.0f, 1.0f) can give 0 and 1 themselves.
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value() { return Range(0.0f, 1.0f); }

    // The closed-range mapping of 32 random bits: 0 -> 0, 0xFFFFFFFF -> 1.
    static double UnitFromBits(std::uint32_t bits) { return bits / 4294967295.0; }

private:
    static std::uint32_t NextBits();
};

}  // namespace engine
