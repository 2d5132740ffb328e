// The batched fractal noise gives the very values of the one-point form, so the seabed's shape
// does not depend on which of them built it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/terrain/noise.h"

namespace deepreef::terrain {
namespace {

TEST(FractalNoiseAt, MatchesTheOnePointFormBitForBit) {
    std::vector<glm::vec2> grid;
    for (int r = 0; r <= 40; ++r) {
        for (int c = 0; c <= 40; ++c) grid.emplace_back(-3.0f + 0.15f * c, -2.5f + 0.15f * r);
    }
    // Far apart: the span is too wide for a table, and negative lattice cells.
    const std::vector<glm::vec2> scattered = {{-900.5f, 12.25f}, {0.0f, 0.0f}, {4000.75f, -77.1f}};
    const struct {
        const std::vector<glm::vec2>* points;
        uint32_t seed;
        int octaves;
    } cases[] = {
        {&grid, 1, 4}, {&grid, 7, 1}, {&grid, 0xfffffff0u, 8}, {&scattered, 3, 4}, {&grid, 5, 0}};
    for (const auto& k : cases) {
        const std::vector<float> batch = FractalNoiseAt(*k.points, k.seed, k.octaves);
        ASSERT_EQ(batch.size(), k.points->size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            const glm::vec2 p = (*k.points)[i];
            ASSERT_EQ(batch[i], FractalNoise(p, k.seed, k.octaves))
                << "seed " << k.seed << ", " << k.octaves << " octaves, at " << p.x << "," << p.y;
        }
    }
    EXPECT_TRUE(FractalNoiseAt({}, 1, 4).empty());
}

}  // namespace
}  // namespace deepreef::terrain
