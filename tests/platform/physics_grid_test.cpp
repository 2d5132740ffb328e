/*
 * Checks UniformGrid against brute force: the first three tests build it from seeded random boxes
 * and compare its pair, box and ray queries with plain loops over the same boxes. An item is known
 * by its index in the list given to Build. Items that cover too many cells are set aside as
 * oversize, and the expected results leave them out. The last test builds one grid twice to show
 * that nothing of the first build remains.
 */
#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/physics/uniform_grid.h"

namespace deepreef::physics {
namespace {

// Mostly small boxes around the origin, some far out on negative and positive coordinates, and
// a few too big for the grid.
std::vector<Aabb> MixedBounds(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.0f, 6.0f);
    std::vector<Aabb> bounds;
    for (int k = 0; k < count; ++k) {
        glm::vec3 at(coord(random), coord(random), coord(random));
        // Distances in the millions give very large cell coordinates of both signs, which a grid
        // limited to the area around the origin could not hold.
        if (k % 17 == 0) at += glm::vec3(-1e6f, 2e5f, 3e6f);
        glm::vec3 extent(size(random), size(random), size(random));
        // The x extent can now reach 240, or about 60 cells of size 4, enough to pass the limit of
        // 64 once another axis spans two cells.
        if (k % 29 == 0) extent.x *= 40.0f;
        bounds.push_back({at, at + extent});
    }
    return bounds;
}

TEST(PhysicsGrid, ReportsEachOverlappingPairOnceAndSetsBigItemsAside) {
    std::mt19937 random(11);
    const std::vector<Aabb> bounds = MixedBounds(random, 600);
    UniformGrid grid(4.0f, 64);
    grid.Build(bounds);

    std::set<std::uint32_t> oversize(grid.Oversize().begin(), grid.Oversize().end());
    for (std::uint32_t k = 0; k < bounds.size(); ++k) {
        // Counts the cells touched on each axis, both ends included: a box from 3 to 5 gives 1 - 0
        // + 1 = 2. A product of exactly 64 still belongs in the grid.
        const glm::vec3 cells =
            glm::floor(bounds[k].max / 4.0f) - glm::floor(bounds[k].min / 4.0f) + 1.0f;
        EXPECT_EQ(oversize.count(k) == 1, cells.x * cells.y * cells.z > 64) << k;
        EXPECT_EQ(grid.IsGridded(k), oversize.count(k) == 0) << k;
    }
    EXPECT_FALSE(oversize.empty());

    std::map<std::pair<std::uint32_t, std::uint32_t>, int> reported;
    grid.ForEachOverlappingPair([&](std::uint32_t i, std::uint32_t j) {
        EXPECT_LT(i, j);
        // Counting instead of collecting into a set exposes a pair reported again from a second
        // shared cell: its count would be 2 where 1 is expected.
        ++reported[{i, j}];
    });
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> expected;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if (!oversize.count(i) && !oversize.count(j) && Overlaps(bounds[i], bounds[j])) {
                expected[{i, j}] = 1;
            }
        }
    }
    // Guards against random boxes so sparse that the comparison would prove little.
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(reported, expected);
}

TEST(PhysicsGrid, FindsEachItemOverlappingAQueryBoxOnce) {
    std::mt19937 random(12);
    const std::vector<Aabb> bounds = MixedBounds(random, 400);
    UniformGrid grid(4.0f, 64);
    grid.Build(bounds);
    const std::vector<Aabb> queries = MixedBounds(random, 200);
    for (const Aabb& query : queries) {
        // A multiset keeps repeats, so an item reported once per shared cell would not match.
        std::multiset<std::uint32_t> found;
        grid.ForEachOverlapping(query, [&](std::uint32_t item) { found.insert(item); });
        std::multiset<std::uint32_t> expected;
        for (std::uint32_t k = 0; k < bounds.size(); ++k) {
            if (grid.IsGridded(k) && Overlaps(bounds[k], query)) expected.insert(k);
        }
        EXPECT_EQ(found, expected);
    }
}

TEST(PhysicsGrid, RayWalkMeetsEveryItemItCrossesNearestCellFirst) {
    std::mt19937 random(13);
    const std::vector<Aabb> bounds = MixedBounds(random, 400);
    UniformGrid grid(4.0f, 64);
    grid.Build(bounds);
    std::uniform_real_distribution<float> coord(-40.0f, 40.0f);
    for (int r = 0; r < 200; ++r) {
        const Ray ray{{coord(random), coord(random), coord(random)},
                      glm::normalize(glm::vec3(coord(random), coord(random), coord(random)))};
        // A plain set is enough here: an item may be met in several cells, or met without being
        // hit. Only a missed item is a failure.
        std::set<std::uint32_t> met;
        float lastExit = 0.0f;
        grid.WalkRay(
            ray, 70.0f, [&](std::uint32_t item) { met.insert(item); },
            [&](float cellExit) {
                EXPECT_GE(cellExit, lastExit);
                lastExit = cellExit;
                // Returning false lets the walk go on to the full length; stopping early would
                // leave items unmet.
                return false;
            });
        for (std::uint32_t k = 0; k < bounds.size(); ++k) {
            float enter = 0.0f;
            float exit = 0.0f;
            if (grid.IsGridded(k) && ClipRayToAabb(ray, bounds[k], 70.0f, enter, exit)) {
                EXPECT_EQ(met.count(k), 1u) << "ray " << r << " item " << k;
            }
        }
    }
}

TEST(PhysicsGrid, RebuildForgetsThePreviousItems) {
    UniformGrid grid(2.0f, 8);
    // These fifty boxes lie inside the query below, so any that outlived the second Build would be
    // counted.
    grid.Build(std::vector<Aabb>(50, Aabb{{0, 0, 0}, {1, 1, 1}}));
    grid.Build(std::vector<Aabb>{{{10, 10, 10}, {11, 11, 11}}});
    int found = 0;
    // The query box spans 8 cells on each axis, 512 in all. That is far beyond the limit of 8
    // given to the grid, and it must still be answered.
    grid.ForEachOverlapping({{-1, -1, -1}, {12, 12, 12}}, [&](std::uint32_t item) {
        EXPECT_EQ(item, 0u);
        ++found;
    });
    EXPECT_EQ(found, 1);
    grid.ForEachOverlappingPair([](std::uint32_t, std::uint32_t) { ADD_FAILURE(); });
}

}  // namespace
}  // namespace deepreef::physics
