/*
 * Turns a 64-bit seed into a repeatable stream of 32-bit numbers and maps them onto integer and
 * float ranges. Seed fills the two state words, NextU32 advances them, and both generator ranges
 * draw through it, so the order of calls decides who gets which number. The static Random calls
 * share the current generator.
 */
#include "platform/loop/random.h"

#include <algorithm>

#include "platform/handles/runtime_context.h"

namespace deepreef {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    // SplitMix advances its argument, so the two words come from different inputs and, the mixing
    // being one-to-one, cannot both be 0. An all-zero state would yield only zeros.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

std::uint32_t RandomGenerator::NextU32() {
    // xorshift128+
    std::uint64_t s1 = state_[0];
    const std::uint64_t s0 = state_[1];
    state_[0] = s0;
    s1 ^= s1 << 23;
    state_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((state_[1] + s0) >> 32);
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting: -2000000000 to 2000000000 spans 4000000000, too much for an int.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth measuring.
    const std::uint64_t pick = (std::uint64_t{NextU32()} * span) >> 32;
    // With bounds 10 and 20, a draw of 2147483648 picks 5 and returns 15.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float RandomGenerator::Range(float min, float max) {
    const float unit = static_cast<float>(NextU32() / 4294967295.0);  // 0..1, both included
    const float value = min + (max - min) * unit;
    // Rounding must not step outside the bounds.
    return min <= max ? std::clamp(value, min, max) : std::clamp(value, max, min);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Current<RandomGenerator>().Range(minInclusive, maxExclusive);
}

float Random::Range(float min, float max) {
    return Current<RandomGenerator>().Range(min, max);
}

}  // namespace deepreef
