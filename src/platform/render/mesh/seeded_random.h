// A small deterministic random sequence for shaping models from a seed (independent of the
// game's shared generator, so art never shifts when gameplay draws more numbers).
#pragma once

#include <cstdint>

namespace deepreef::mesh {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : state_(seed) {}

    // Uniform in [low, high].
    float Range(float low, float high) {
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
        return low + (high - low) * unit;
    }

    // Uniform integer in [0, count); count must be positive.
    int Below(int count) { return static_cast<int>(Next() % static_cast<uint64_t>(count)); }

private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};

}  // namespace deepreef::mesh
