#include <optional>

#include <gtest/gtest.h>

#include "platform/physics/heightfield.h"

namespace deepreef::physics {
namespace {

// 4 x 3 samples, cells 2 wide in x and 1 deep in z, lifted to y = 10; sample (i, j) = i + 10 j,
// except (1, 1), which is 0 so that each cell around it is bent along its diagonal.
Heightfield Field() {
    Heightfield field;
    field.origin = {-4.0f, 10.0f, 3.0f};
    field.cellX = 2.0f;
    field.cellZ = 1.0f;
    field.columns = 4;
    field.rows = 3;
    for (int j = 0; j < field.rows; ++j) {
        for (int i = 0; i < field.columns; ++i) field.heights.push_back(i + 10.0f * j);
    }
    field.heights[1 * 4 + 1] = 0.0f;
    return field;
}

TEST(PhysicsHeightfield, SurfaceFollowsTheSamplesAndTheDiagonalSplit) {
    const Heightfield field = Field();
    struct Case {
        float x, z;
        float y;
    };
    const Case cases[] = {
        {-4.0f, 3.0f, 10.0f},  // sample (0, 0)
        {2.0f, 5.0f, 33.0f},   // sample (3, 2), the far corner
        {-2.0f, 4.0f, 10.0f},  // sample (1, 1)
        {-3.0f, 3.0f, 10.5f},  // halfway along an x edge
        // Cell (0, 0) bends along the diagonal from (0, 0) = 0 to (1, 1) = 0: its middle is 0.
        {-3.0f, 3.5f, 10.0f},
        // Cell (1, 0) runs from (1, 0) = 1 to (2, 1) = 12 on its diagonal: its middle is 6.5.
        {-1.0f, 3.5f, 16.5f},
        // A quarter into cell (0, 0), on the x-major side: 0 + 0.5 * 1 + 0.25 * (0 - 1).
        {-3.0f, 3.25f, 10.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.z);
        const std::optional<float> y = field.SurfaceY(c.x, c.z);
        ASSERT_TRUE(y.has_value());
        EXPECT_NEAR(*y, c.y, 1e-4f);
    }
}

TEST(PhysicsHeightfield, HasNoSurfaceOutsideItsExtent) {
    const Heightfield field = Field();
    for (const auto& [x, z] :
         {std::pair{-4.01f, 4.0f}, {2.01f, 4.0f}, {0.0f, 2.99f}, {0.0f, 5.01f}}) {
        EXPECT_FALSE(field.SurfaceY(x, z).has_value()) << x << ", " << z;
        EXPECT_FALSE(field.IsBelowSurface({x, -100.0f, z})) << x << ", " << z;
    }
}

TEST(PhysicsHeightfield, CellTrianglesFaceUpAndFollowTheSurface) {
    const Heightfield field = Field();
    for (int j = 0; j + 1 < field.rows; ++j) {
        for (int i = 0; i + 1 < field.columns; ++i) {
            for (const Triangle& t : field.CellTriangles(i, j)) {
                EXPECT_GT(t.Normal().y, 0.0f) << i << ", " << j;
                // Corners alone would pass with either split; the centroid tells them apart.
                const glm::vec3 centroid = (t.a + t.b + t.c) / 3.0f;
                for (const glm::vec3 point : {t.a, t.b, t.c, centroid}) {
                    EXPECT_NEAR(*field.SurfaceY(point.x, point.z), point.y, 1e-4f);
                }
            }
        }
    }
}

TEST(PhysicsHeightfield, CellsUnderABoxAreClampedToTheGrid) {
    const Heightfield field = Field();
    const CellRange inside = field.CellsUnder({{-1.5f, 0, 3.2f}, {0.5f, 0, 3.4f}});
    EXPECT_EQ(inside.i0, 1);
    EXPECT_EQ(inside.i1, 2);
    EXPECT_EQ(inside.j0, 0);
    EXPECT_EQ(inside.j1, 0);
    const CellRange overlapping = field.CellsUnder({{-50, 0, -50}, {50, 0, 50}});
    EXPECT_EQ(overlapping.i0, 0);
    EXPECT_EQ(overlapping.i1, 2);
    EXPECT_EQ(overlapping.j0, 0);
    EXPECT_EQ(overlapping.j1, 1);
    EXPECT_TRUE(field.CellsUnder({{3, 0, 3}, {4, 0, 4}}).Empty());
}

}  // namespace
}  // namespace deepreef::physics
