/*
 * Checks a uniform grid that files items into cells by their bounds and sets aside those that
 * would cover too many cells. Random boxes go in, and what the pair walk, the box queries and the
 * ray walk report is compared with a direct pass over the same boxes. Pairs and box queries must
 * match exactly, and are collected with counts so that a duplicate shows; a ray may meet more
 * items than it crosses but must not miss one. The comparisons leave out the oversize items, which
 * the grid lists apart.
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

using PairCounts = std::map<std::pair<std::uint32_t, std::uint32_t>, int>;

// Mostly small boxes around the origin, some far out on negative and positive coordinates, and
// a few too big for the grid.
std::vector<Aabb> MixedBounds(std::mt19937& random, int count) {
    std::uniform_real_distribution<float> coord(-30.0f, 30.0f);
    std::uniform_real_distribution<float> size(0.0f, 6.0f);
    std::vector<Aabb> bounds;
    for (int k = 0; k < count; ++k) {
        glm::vec3 at(coord(random), coord(random), coord(random));
        // Near 3e6 neighbouring floats lie 0.25 apart, so these boxes also test cell numbers that
        // are large, negative and taken from coarse coordinates.
        if (k % 17 == 0) at += glm::vec3(-1e6f, 2e5f, 3e6f);
        glm::vec3 extent(size(random), size(random), size(random));
        // Widths up to 240, or some 60 cells of size 4. Two cells in y or z are then enough to
        // pass a limit of 64.
        if (k % 29 == 0) extent.x *= 40.0f;
        bounds.push_back({at, at + extent});
    }
    return bounds;
}

// Items 0..n-1 with these bounds; every item a lead unless `leads` says otherwise.
void Fill(UniformGrid& grid, const std::vector<Aabb>& bounds, const std::vector<bool>& leads = {}) {
    for (std::uint32_t k = 0; k < bounds.size(); ++k) {
        // The empty check comes first, so an empty `leads` is never indexed. A list that is not
        // empty needs an entry for each item.
        grid.Set(k, bounds[k], leads.empty() || leads[k]);
    }
}

// Works out independently which items the grid should accept. With cells of 4, a span from 3 to 9
// runs from cell 0 to cell 2 and counts 3. Floor, unlike truncation, puts -1 and 1 in different
// cells. A product equal to the limit still fits.
bool FitsGrid(const Aabb& bounds, float cellSize, int maxCells) {
    const glm::vec3 cells =
        glm::floor(bounds.max / cellSize) - glm::floor(bounds.min / cellSize) + 1.0f;
    return cells.x * cells.y * cells.z <= static_cast<float>(maxCells);
}

// Counts how often each pair is reported. Two items can share several cells, and a pair reported
// from two of them would show a 2 where 1 is expected. The lower item has to come first.
PairCounts ReportedPairs(const UniformGrid& grid) {
    PairCounts reported;
    grid.ForEachOverlappingPair([&](std::uint32_t i, std::uint32_t j) {
        EXPECT_LT(i, j);
        ++reported[{i, j}];
    });
    return reported;
}

// Every two gridded items whose bounds overlap, at least one a lead.
PairCounts ExpectedPairs(const std::map<std::uint32_t, Aabb>& items, const UniformGrid& grid) {
    PairCounts expected;
    for (const auto& [i, a] : items) {
        for (const auto& [j, b] : items) {
            // Takes each pair once, lower item first. Gridded and lead marks come from the grid
            // itself, so they need a check of their own, as the test with moving items makes
            // before it calls this.
            if (i >= j || !grid.IsGridded(i) || !grid.IsGridded(j)) continue;
            if ((grid.IsLead(i) || grid.IsLead(j)) && Overlaps(a, b)) expected[{i, j}] = 1;
        }
    }
    return expected;
}

// A multiset, so an item that spans several cells and is reported from more than one of them fails
// the comparison.
std::multiset<std::uint32_t> Found(const UniformGrid& grid, const Aabb& query, bool leadsOnly) {
    std::multiset<std::uint32_t> found;
    const auto add = [&](std::uint32_t item) { found.insert(item); };
    if (leadsOnly) {
        grid.ForEachOverlappingLead(query, add);
    } else {
        grid.ForEachOverlapping(query, add);
    }
    return found;
}

TEST(PhysicsGrid, ReportsEachOverlappingPairOnceAndSetsBigItemsAside) {
    std::mt19937 random(11);
    const std::vector<Aabb> bounds = MixedBounds(random, 600);
    UniformGrid grid(4.0f, 64);
    Fill(grid, bounds);

    const std::set<std::uint32_t> oversize(grid.Oversize().begin(), grid.Oversize().end());
    for (std::uint32_t k = 0; k < bounds.size(); ++k) {
        EXPECT_EQ(oversize.count(k) == 0, FitsGrid(bounds[k], 4.0f, 64)) << k;
        EXPECT_EQ(grid.IsGridded(k), oversize.count(k) == 0) << k;
    }
    // Without an oversize item the loop above would have tested only half of the rule.
    EXPECT_FALSE(oversize.empty());

    PairCounts expected;
    for (std::uint32_t i = 0; i < bounds.size(); ++i) {
        for (std::uint32_t j = i + 1; j < bounds.size(); ++j) {
            if (!oversize.count(i) && !oversize.count(j) && Overlaps(bounds[i], bounds[j])) {
                expected[{i, j}] = 1;
            }
        }
    }
    // Enough overlaps for the comparison to mean something.
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(ReportedPairs(grid), expected);
}

TEST(PhysicsGrid, FindsEachItemOverlappingAQueryBoxOnce) {
    std::mt19937 random(12);
    const std::vector<Aabb> bounds = MixedBounds(random, 400);
    UniformGrid grid(4.0f, 64);
    Fill(grid, bounds);
    // The queries come from the same mix, so some are far out and some cover more cells than an
    // item may.
    const std::vector<Aabb> queries = MixedBounds(random, 200);
    for (const Aabb& query : queries) {
        std::multiset<std::uint32_t> expected;
        for (std::uint32_t k = 0; k < bounds.size(); ++k) {
            if (grid.IsGridded(k) && Overlaps(bounds[k], query)) expected.insert(k);
        }
        EXPECT_EQ(Found(grid, query, false), expected);
    }
}

// A crowd of items that are not leads and a few that are, as a school of creatures around a diver:
// pairs and lead queries see the leads only, ordinary queries see everything.
TEST(PhysicsGrid, PairsAndLeadQueriesNeedALead) {
    std::mt19937 random(14);
    const std::vector<Aabb> bounds = MixedBounds(random, 500);
    std::vector<bool> leads(bounds.size());
    // Every 29th item is one that MixedBounds widened, so making those leads gives the test leads
    // that are oversize.
    for (std::size_t k = 0; k < leads.size(); ++k) leads[k] = k % 5 == 0 || k % 29 == 0;
    UniformGrid grid(4.0f, 64);
    Fill(grid, bounds, leads);

    std::map<std::uint32_t, Aabb> items;
    for (std::uint32_t k = 0; k < bounds.size(); ++k) items[k] = bounds[k];
    const PairCounts expected = ExpectedPairs(items, grid);
    EXPECT_GT(expected.size(), 15u);
    EXPECT_EQ(ReportedPairs(grid), expected);

    const std::set<std::uint32_t> listed(grid.Leads().begin(), grid.Leads().end());
    std::set<std::uint32_t> expectedLeads;
    for (std::uint32_t k = 0; k < bounds.size(); ++k) {
        if (leads[k]) expectedLeads.insert(k);
    }
    EXPECT_EQ(listed, expectedLeads);
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](std::uint32_t k) {
        return !grid.IsGridded(k);
    })) << "oversize leads are listed too";

    // Counts the leads that queries should find, so that a run where each lead query is empty
    // cannot pass.
    int leadsMet = 0;
    for (const Aabb& query : MixedBounds(random, 300)) {
        std::multiset<std::uint32_t> expectedAll;
        std::multiset<std::uint32_t> expectedLeadsFound;
        for (std::uint32_t k = 0; k < bounds.size(); ++k) {
            if (!grid.IsGridded(k) || !Overlaps(bounds[k], query)) continue;
            expectedAll.insert(k);
            if (leads[k]) expectedLeadsFound.insert(k);
        }
        EXPECT_EQ(Found(grid, query, false), expectedAll);
        EXPECT_EQ(Found(grid, query, true), expectedLeadsFound);
        leadsMet += static_cast<int>(expectedLeadsFound.size());
    }
    EXPECT_GT(leadsMet, 10);
}

// Items met are checked one way only: each item whose box the ray crosses within 70 must be met,
// but others from the same cells may be met too.
TEST(PhysicsGrid, RayWalkMeetsEveryItemItCrossesNearestCellFirst) {
    std::mt19937 random(13);
    const std::vector<Aabb> bounds = MixedBounds(random, 400);
    UniformGrid grid(4.0f, 64);
    Fill(grid, bounds);
    std::uniform_real_distribution<float> coord(-40.0f, 40.0f);
    for (int r = 0; r < 200; ++r) {
        const Ray ray{{coord(random), coord(random), coord(random)},
                      glm::normalize(glm::vec3(coord(random), coord(random), coord(random)))};
        std::set<std::uint32_t> met;
        float lastExit = 0.0f;
        grid.WalkRay(
            ray, 70.0f, [&](std::uint32_t item) { met.insert(item); },
            [&](float cellExit) {
                // The exit distances of the cells must not decrease, which is what lets a caller
                // stop early with the nearest hit.
                EXPECT_GE(cellExit, lastExit);
                lastExit = cellExit;
                // False lets the walk go on, so it covers the whole length.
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

TEST(PhysicsGrid, ClearAndRemoveForgetItems) {
    UniformGrid grid(2.0f, 8);
    // Fifty equal boxes in one place, so leftovers after the clear would show up in the query and
    // in the pair walk below.
    Fill(grid, std::vector<Aabb>(50, Aabb{{0, 0, 0}, {1, 1, 1}}));
    grid.Clear();
    grid.Set(7, {{10, 10, 10}, {11, 11, 11}}, true);
    // Overlaps item 7, which is a lead, so the pair walk at the end would report the two if the
    // removal left anything behind.
    grid.Set(3, {{10.5f, 10.5f, 10.5f}, {12, 12, 12}}, false);
    grid.Remove(3);
    grid.Remove(40);  // never added since the clear
    int found = 0;
    // The box covers the place from before the clear as well as the new one.
    grid.ForEachOverlapping({{-1, -1, -1}, {12, 12, 12}}, [&](std::uint32_t item) {
        EXPECT_EQ(item, 7u);
        ++found;
    });
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(grid.Contains(3));
    EXPECT_TRUE(grid.Contains(7));
    // One item is left, so there is no pair to report.
    grid.ForEachOverlappingPair([](std::uint32_t, std::uint32_t) { ADD_FAILURE(); });
}

// Items drifting a little each round (mostly within their cells), some jumping far, changing
// size or their lead mark, leaving and coming back: after every round the grid answers as one
// filled from scratch would. The jumps empty enough cells for the table to start afresh.
TEST(PhysicsGrid, MovedItemsAreFoundWhereTheyAreNow) {
    std::mt19937 random(15);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> coord(-40.0f, 40.0f);
    const auto boxAt = [&](glm::vec3 at) {
        const glm::vec3 extent(0.5f + unit(random) * 5.0f, 0.5f + unit(random) * 5.0f,
                               0.5f + unit(random) * 5.0f);
        return Aabb{at, at + extent};
    };
    UniformGrid grid(4.0f, 64);
    std::map<std::uint32_t, Aabb> items;
    std::map<std::uint32_t, bool> leads;
    for (std::uint32_t k = 0; k < 300; ++k) {
        items[k] = boxAt({coord(random), coord(random), coord(random)});
        leads[k] = k % 7 == 0;
        grid.Set(k, items[k], leads[k]);
    }
    int jumps = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // Items 300 to 319 are absent at first and can come in during the rounds.
        for (std::uint32_t k = 0; k < 320; ++k) {
            const float roll = unit(random);
            const bool in = items.count(k) == 1;
            if (!in) {
                // An absent item comes back three times in ten, and one in three of those returns
                // as a lead.
                if (roll < 0.3f) {
                    items[k] = boxAt({coord(random), coord(random), coord(random)});
                    leads[k] = roll < 0.1f;
                    grid.Set(k, items[k], leads[k]);
                }
                continue;
            }
            // The reference stays valid while other items come and go; after the erase below it is
            // not used again.
            Aabb& box = items[k];
            if (roll < 0.03f) {
                grid.Remove(k);
                items.erase(k);
                continue;
            }
            if (roll < 0.06f) {
                // Far away, on a fresh patch of cells each round.
                const glm::vec3 far(1000.0f + 90.0f * static_cast<float>(round), coord(random),
                                    coord(random));
                box = boxAt(far);
                ++jumps;
            } else if (roll < 0.08f) {
                // Thirty more in x is seven or eight more cells, and a box can be picked again and
                // grow further. FitsGrid decides below whether it has passed the limit.
                box.max.x += 30.0f;  // now too big for the grid
            } else if (roll < 0.10f) {
                leads[k] = !leads[k];
            } else {
                // At most 0.3 per axis against cells of 4, so most moves leave an item in the
                // cells it had.
                const glm::vec3 drift =
                    (glm::vec3(unit(random), unit(random), unit(random)) - 0.5f) * 0.6f;
                box = {box.min + drift, box.max + drift};
            }
            // One call covers moving, resizing and changing the lead mark; it has to replace what
            // the grid held for this item.
            grid.Set(k, box, leads[k]);
        }

        std::set<std::uint32_t> oversize;
        for (const auto& [k, box] : items) {
            ASSERT_TRUE(grid.Contains(k));
            ASSERT_EQ(grid.IsLead(k), leads[k]);
            // Checked before the pairs and queries, because their expected results take this mark
            // from the grid.
            ASSERT_EQ(grid.IsGridded(k), FitsGrid(box, 4.0f, 64)) << k;
            if (!grid.IsGridded(k)) oversize.insert(k);
        }
        ASSERT_EQ(std::set<std::uint32_t>(grid.Oversize().begin(), grid.Oversize().end()),
                  oversize);
        ASSERT_EQ(ReportedPairs(grid), ExpectedPairs(items, grid));
        // Queries and the ray stay around the origin, so items that jumped far away are checked by
        // their marks and the pair walk.
        for (int q = 0; q < 20; ++q) {
            const Aabb query = boxAt({coord(random), coord(random), coord(random)});
            std::multiset<std::uint32_t> all;
            std::multiset<std::uint32_t> leadsFound;
            for (const auto& [k, box] : items) {
                if (!grid.IsGridded(k) || !Overlaps(box, query)) continue;
                all.insert(k);
                if (leads[k]) leadsFound.insert(k);
            }
            ASSERT_EQ(Found(grid, query, false), all);
            ASSERT_EQ(Found(grid, query, true), leadsFound);
        }
        // Starts outside the crowd at x = -60 and heads mainly along x, so 200 units take it past
        // the far side.
        const Ray ray{{-60, coord(random), coord(random)},
                      glm::normalize(glm::vec3(1, unit(random) - 0.5f, unit(random) - 0.5f))};
        std::set<std::uint32_t> met;
        grid.WalkRay(
            ray, 200.0f, [&](std::uint32_t item) { met.insert(item); },
            [](float) { return false; });
        // An item that left or outgrew the grid must not linger in a cell it used to occupy.
        for (const std::uint32_t k : met) {
            ASSERT_TRUE(items.count(k) == 1 && grid.IsGridded(k)) << "met " << k << " still";
        }
        for (const auto& [k, box] : items) {
            float enter = 0.0f;
            float exit = 0.0f;
            if (grid.IsGridded(k) && ClipRayToAabb(ray, box, 200.0f, enter, exit)) {
                ASSERT_EQ(met.count(k), 1u) << k;
            }
        }
    }
    // Around 290 items present, a chance of 0.03 and 60 rounds give about 520 jumps, well above
    // the bound.
    EXPECT_GT(jumps, 300) << "enough cells emptied for the table to be started afresh";
}

}  // namespace
}  // namespace deepreef::physics
