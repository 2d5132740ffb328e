// The one shared random generator, seedable from the command line and from tests. The same seed
// gives the same sequence on every platform (our own generator and distributions).
#pragma once

#include <cstdint>

namespace deepreef {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); equal bounds (or an empty range) return
    // minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    std::uint32_t NextU32();

private:
    std::uint64_t state_[2];
};

// Game-code access to the current runtime's generator.
struct Random {
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float min, float max);
};

}  // namespace deepreef
