/*
 * Checks ShapesOverlap on spheres, boxes, capsules and heightfields placed so that the gap between
 * them can be worked out by hand. One parameterised test asks about a pair in both orders, and a
 * table for each pairing of shape kinds feeds it named cases, many of them just to either side of
 * contact. The builders make the terrain and set shapes at a known distance from it. Terrain is
 * expected to behave as solid ground: a shape buried under the surface overlaps it, but one beyond
 * its extent does not.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/overlap.h"

namespace deepreef::physics {
namespace {

// angleAxis needs a unit axis, so callers may pass one of any length except zero, such as {1, 1,
// 0}.
glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// Rises along x: the surface is the plane y = x / 2, whichever way the cells are split.
Heightfield Slope() {
    // Origin and cell size keep their defaults; the cases below count on samples one unit apart
    // starting at zero, so the ground spans 0 to 4 in x and z.
    Heightfield field;
    field.columns = 5;
    field.rows = 5;
    for (int j = 0; j < field.rows; ++j) {
        // The inner loop runs along x because sample (i, j) is stored at j * columns + i. Swapping
        // the loops would make the ground rise along z instead.
        for (int i = 0; i < field.columns; ++i) field.heights.push_back(0.5f * i);
    }
    return field;
}

// Flat at 0 with one peak of 2 at sample (2, 2); the cell split decides the shape around it.
Heightfield Peak() {
    Heightfield field;
    field.columns = 5;
    field.rows = 5;
    field.heights.assign(25, 0.0f);
    // Row 2 times 5 columns plus column 2, index 12 of 25.
    field.heights[2 * 5 + 2] = 2.0f;
    return field;
}

// Distance along the slope's normal from its surface.
glm::vec3 AboveSlope(float x, float z, float distance) {
    // The plane y = x / 2 has the normal (-0.5, 1, 0), scaled to length 1 so that distance is a
    // true perpendicular gap. A negative distance gives a point under the ground. The result also
    // shifts in x: AboveSlope(2, 2, 0.5) is about (1.78, 1.45, 2).
    const glm::vec3 normal = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
    return glm::vec3(x, 0.5f * x, z) + normal * distance;
}

// One row of a table. The name becomes part of the test's name, so within a table it must be
// unique and hold only letters, digits or underscores.
struct OverlapCase {
    std::string name;
    Shape a;
    Shape b;
    bool overlaps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverlapCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

std::string CaseName(const testing::TestParamInfo<OverlapCase>& tested) {
    return tested.param.name;
}

class PhysicsOverlap : public testing::TestWithParam<OverlapCase> {};

// The function picks its method by the kinds of both operands, so the swapped call guards against
// an answer that depends on their order. Both are EXPECT, so a failure in one order still reports
// the other.
TEST_P(PhysicsOverlap, MatchesTheGeometryEitherWayRound) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlaps);
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlaps);
}

const Sphere kUnitSphere{{0.0f, 0.0f, 0.0f}, 1.0f};

// The radii add up to 2 in the first four cases. A distance of exactly 2 counts as overlap.
// DiagonalApart is 1.5 away on two axes, so the bounding boxes meet, but the centres are sqrt(4.5)
// = 2.12 apart. SameCentre has no direction between the centres to work with.
INSTANTIATE_TEST_SUITE_P(
    SphereSphere, PhysicsOverlap,
    testing::Values(OverlapCase{"Apart", kUnitSphere, Sphere{{2.001f, 0, 0}, 1}, false},
                    OverlapCase{"ExactlyTouching", kUnitSphere, Sphere{{2, 0, 0}, 1}, true},
                    OverlapCase{"JustInside", kUnitSphere, Sphere{{0, -1.999f, 0}, 1}, true},
                    OverlapCase{"DiagonalApart", kUnitSphere, Sphere{{1.5f, 1.5f, 0}, 1}, false},
                    OverlapCase{"SameCentre", kUnitSphere, Sphere{{0, 0, 0}, 0.1f}, true}),
    CaseName);

// The quaternion is given w first, so {1, 0, 0, 0} is no rotation. The last member holds half
// sizes: the faces lie at -1 and 1.
const Box kCube{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
// Turned like this, its upright edges reach sqrt(2) = 1.414 along x instead of 1.
const Box kCubeTurnedAboutY{{0, 0, 0}, Turn(45, {0, 1, 0}), {1, 1, 1}};

// The corner cases put the centre 0.3 from the corner on each axis, a distance of 0.3 * sqrt(3) =
// 0.52, between the radii 0.5 and 0.53. For the turned cube the sphere at 1.85 reaches in to 1.35,
// past the edge at 1.414, while the one at 1.9152 stops at 1.4152. CentreInside has no gap to
// measure at all.
INSTANTIATE_TEST_SUITE_P(
    SphereBox, PhysicsOverlap,
    testing::Values(
        OverlapCase{"FaceJustApart", Sphere{{1.501f, 0, 0}, 0.5f}, kCube, false},
        OverlapCase{"FaceJustTouching", Sphere{{1.499f, 0, 0}, 0.5f}, kCube, true},
        OverlapCase{"CentreInside", Sphere{{0.2f, 0.3f, -0.9f}, 0.1f}, kCube, true},
        OverlapCase{"CornerBoundsMeetButShapesDoNot", Sphere{{1.3f, 1.3f, 1.3f}, 0.5f}, kCube,
                    false},
        OverlapCase{"CornerTouching", Sphere{{1.3f, 1.3f, 1.3f}, 0.53f}, kCube, true},
        OverlapCase{"TurnedCornerReachesOut", Sphere{{1.85f, 0, 0}, 0.5f}, kCubeTurnedAboutY, true},
        OverlapCase{"TurnedCornerJustApart", Sphere{{1.9152f, 0, 0}, 0.5f}, kCubeTurnedAboutY,
                    false},
        OverlapCase{"UnturnedMissesTheSameSphere", Sphere{{1.85f, 0, 0}, 0.5f}, kCube, false}),
    CaseName);

// The end points are those of the inner segment; with the radius added the caps reach y = -1.5 and
// 1.5.
const Capsule kUpright{{0, -1, 0}, {0, 1, 0}, 0.5f};

// Contact is at distance 1 from the segment. The cap corner cases lie diagonally off its upper end
// (0, 1, 0): 0.7 * sqrt(2) = 0.99 touches and 0.72 * sqrt(2) = 1.018 does not. A flat-topped
// cylinder would be touched by both.
INSTANTIATE_TEST_SUITE_P(
    SphereCapsule, PhysicsOverlap,
    testing::Values(OverlapCase{"SideJustTouching", Sphere{{0.999f, 0, 0}, 0.5f}, kUpright, true},
                    OverlapCase{"SideJustApart", Sphere{{1.001f, 0.3f, 0}, 0.5f}, kUpright, false},
                    OverlapCase{"CapJustTouching", Sphere{{0, 1.999f, 0}, 0.5f}, kUpright, true},
                    OverlapCase{"CapJustApart", Sphere{{0, 2.001f, 0}, 0.5f}, kUpright, false},
                    OverlapCase{"RoundCapCorner", Sphere{{0.7f, 1.7f, 0}, 0.5f}, kUpright, true},
                    OverlapCase{"BeyondRoundCapCorner", Sphere{{0.72f, 1.72f, 0}, 0.5f}, kUpright,
                                false},
                    OverlapCase{"OnTheAxis", Sphere{{0, 0.5f, 0}, 0.1f}, kUpright, true}),
    CaseName);

// Contact comes down to the distance between the two segments against the sum of the radii, 1 in
// most rows. Parallel segments have no single closest pair of points, and crossing ones meet in
// their middles rather than at an end. In the last row the nearest points, (0, 1, 0) and (0.1, 3,
// 0), are about 2 apart.
INSTANTIATE_TEST_SUITE_P(
    CapsuleCapsule, PhysicsOverlap,
    testing::Values(
        OverlapCase{"ParallelJustTouching", kUpright,
                    Capsule{{0.999f, -1, 0}, {0.999f, 1, 0}, 0.5f}, true},
        OverlapCase{"ParallelJustApart", kUpright, Capsule{{1.001f, -1, 0}, {1.001f, 1, 0}, 0.5f},
                    false},
        OverlapCase{"CrossingJustTouching", kUpright,
                    Capsule{{-1, 0, 0.999f}, {1, 0, 0.999f}, 0.5f}, true},
        OverlapCase{"CrossingJustApart", kUpright, Capsule{{-1, 0, 1.001f}, {1, 0, 1.001f}, 0.5f},
                    false},
        OverlapCase{"ThroughEachOther", kUpright, Capsule{{-1, 0, 0}, {1, 0, 0}, 0.1f}, true},
        OverlapCase{"EndToEndTouching", kUpright, Capsule{{0, 1.999f, 0}, {0, 4, 0}, 0.5f}, true},
        OverlapCase{"EndToEndApart", kUpright, Capsule{{0, 2.001f, 0}, {0, 4, 0}, 0.5f}, false},
        // The lines pass 0.1 apart, the segments do not come near each other.
        OverlapCase{"CloseLinesFarSegments", kUpright, Capsule{{0.1f, 3, -1}, {0.1f, 3, 1}, 0.5f},
                    false}),
    CaseName);

// Here the edges that run along z are the ones reaching x = 1.414.
const Box kCubeTurnedAboutZ{{0, 0, 0}, Turn(45, {0, 0, 1}), {1, 1, 1}};

// ThinAndRightThrough has both ends outside the cube, so testing the ends alone would miss it, and
// WhollyInside never crosses a face. The edge cases run 0.3 * sqrt(2) = 0.424 from the edge at (1,
// 1), between the radii 0.41 and 0.43. Beside the turned cube the gap is 1.85 - 1.414 = 0.436.
INSTANTIATE_TEST_SUITE_P(
    CapsuleBox, PhysicsOverlap,
    testing::Values(
        OverlapCase{"AlongFaceJustTouching", Capsule{{1.499f, -3, 0}, {1.499f, 3, 0}, 0.5f}, kCube,
                    true},
        OverlapCase{"AlongFaceJustApart", Capsule{{1.501f, -3, 0}, {1.501f, 3, 0}, 0.5f}, kCube,
                    false},
        OverlapCase{"ThinAndRightThrough", Capsule{{-3, 0.2f, 0}, {3, 0.2f, 0}, 0.01f}, kCube,
                    true},
        OverlapCase{"WhollyInside", Capsule{{-0.2f, 0, 0}, {0.2f, 0, 0}, 0.1f}, kCube, true},
        OverlapCase{"AlongEdgeTouching", Capsule{{1.3f, 1.3f, -3}, {1.3f, 1.3f, 3}, 0.43f}, kCube,
                    true},
        OverlapCase{"AlongEdgeApart", Capsule{{1.3f, 1.3f, -3}, {1.3f, 1.3f, 3}, 0.41f}, kCube,
                    false},
        OverlapCase{"EndAboveFaceTouching", Capsule{{0, 1.3f, 0}, {0, 5, 0}, 0.31f}, kCube, true},
        OverlapCase{"EndAboveFaceApart", Capsule{{0, 1.3f, 0}, {0, 5, 0}, 0.29f}, kCube, false},
        OverlapCase{"TurnedEdgeReachesOut", Capsule{{1.85f, 0, -3}, {1.85f, 0, 3}, 0.45f},
                    kCubeTurnedAboutZ, true},
        OverlapCase{"TurnedEdgeJustApart", Capsule{{1.85f, 0, -3}, {1.85f, 0, 3}, 0.42f},
                    kCubeTurnedAboutZ, false}),
    CaseName);

// Two cubes edge to edge across perpendicular edges: only the cross product of those edges
// separates them, no face normal does.
Box EdgeOnCube(float gap) {
    // Meant to be paired with kCubeTurnedAboutZ, whose edge along z lies at x = sqrt(2). This
    // cube's nearest upright edge lies sqrt(2) before its centre, so the edges end up `gap` apart,
    // or cross when it is negative.
    return {{2.0f * std::sqrt(2.0f) + gap, 0, 0}, Turn(45, {0, 1, 0}), {1, 1, 1}};
}

// The turned corner reaches in to 2.3 - 1.414 = 0.886 or stops at 2.5 - 1.414 = 1.086, either side
// of the face at 1. For the crossed edges at a gap of 0.01, the face normal (1, 1, 0) / sqrt(2)
// sees centres 2.007 apart against a combined reach of 2.707, so a test of face normals alone
// would wrongly report contact.
INSTANTIATE_TEST_SUITE_P(
    BoxBox, PhysicsOverlap,
    testing::Values(OverlapCase{"FacesJustTouching", kCube,
                                Box{{1.999f, 0.5f, 0}, {1, 0, 0, 0}, {1, 1, 1}}, true},
                    OverlapCase{"FacesJustApart", kCube,
                                Box{{2.001f, 0.5f, 0}, {1, 0, 0, 0}, {1, 1, 1}}, false},
                    OverlapCase{"OneInsideTheOther", kCube,
                                Box{{0.1f, 0, 0}, Turn(30, {1, 1, 0}), {0.2f, 0.2f, 0.2f}}, true},
                    OverlapCase{"TurnedCornerReachesIn", kCube,
                                Box{{2.3f, 0, 0}, Turn(45, {0, 1, 0}), {1, 1, 1}}, true},
                    OverlapCase{"TurnedCornerStaysOut", kCube,
                                Box{{2.5f, 0, 0}, Turn(45, {0, 1, 0}), {1, 1, 1}}, false},
                    OverlapCase{"CrossedEdgesApart", kCubeTurnedAboutZ, EdgeOnCube(0.01f), false},
                    OverlapCase{"CrossedEdgesTouching", kCubeTurnedAboutZ, EdgeOnCube(-0.01f),
                                true}),
    CaseName);

// CentreUnderTheSurface is 0.3 deep with a radius of 0.1, so it counts although it does not reach
// the surface. UnderTheEdgeFromOutside has its centre past the extent and 1.04 from the edge at
// (4, 2); it overlaps because the part from x = 3.8 to 4 is under the ground. AboveTheFlatHalf is
// 0.25 from the nearest triangle, more than its radius.
INSTANTIATE_TEST_SUITE_P(
    SphereHeightfield, PhysicsOverlap,
    testing::Values(
        OverlapCase{"AboveSlopeJustApart", Sphere{AboveSlope(2, 2, 0.501f), 0.5f}, Slope(), false},
        OverlapCase{"AboveSlopeJustTouching", Sphere{AboveSlope(2, 2, 0.499f), 0.5f}, Slope(),
                    true},
        OverlapCase{"CentreUnderTheSurface", Sphere{AboveSlope(2, 2, -0.3f), 0.1f}, Slope(), true},
        OverlapCase{"DeepUnderTheSeabed", Sphere{{2, -40, 2}, 0.5f}, Slope(), true},
        OverlapCase{"PastTheEdge", Sphere{{6, 0, 2}, 0.5f}, Slope(), false},
        OverlapCase{"UnderTheEdgeFromOutside", Sphere{{4.3f, 1, 2}, 0.5f}, Slope(), true},
        // On the (1,1)-(2,2) diagonal the surface is at 1; the other split would put it at 0.
        OverlapCase{"UnderTheSplitDiagonal", Sphere{{1.5f, 0.75f, 1.5f}, 0.2f}, Peak(), true},
        OverlapCase{"AboveTheFlatHalf", Sphere{{1.5f, 0.75f, 2.5f}, 0.2f}, Peak(), false}),
    CaseName);

// StandingOnTheSurface has its lower end 0.25 straight above the ground, which is 0.22 along the
// normal and so within the radius. ThinThroughThePeak runs at height 1 where the surface at x = 2,
// z = 2.3 is 1.4. The last two pass 0.4 and 0.2 over the tip with a radius of 0.3.
INSTANTIATE_TEST_SUITE_P(
    CapsuleHeightfield, PhysicsOverlap,
    testing::Values(
        OverlapCase{"LyingAboveJustApart",
                    Capsule{AboveSlope(2, 1, 0.301f), AboveSlope(2, 3, 0.301f), 0.3f}, Slope(),
                    false},
        OverlapCase{"LyingAboveJustTouching",
                    Capsule{AboveSlope(2, 1, 0.299f), AboveSlope(2, 3, 0.299f), 0.3f}, Slope(),
                    true},
        OverlapCase{"StandingOnTheSurface", Capsule{{2, 1.25f, 2}, {2, 3, 2}, 0.3f}, Slope(), true},
        OverlapCase{"StuckThrough", Capsule{{2, -1, 2}, {2, 3, 2}, 0.1f}, Slope(), true},
        OverlapCase{"Buried", Capsule{{1, -5, 1}, {3, -5, 3}, 0.1f}, Slope(), true},
        // Both ends are above the flat seabed; the middle runs through the peak.
        OverlapCase{"ThinThroughThePeak", Capsule{{0.5f, 1, 2.3f}, {3.5f, 1, 2.3f}, 0.01f}, Peak(),
                    true},
        OverlapCase{"OverThePeak", Capsule{{0.5f, 2.4f, 2}, {3.5f, 2.4f, 2}, 0.3f}, Peak(), false},
        OverlapCase{"GrazingThePeak", Capsule{{0.5f, 2.2f, 2}, {3.5f, 2.2f, 2}, 0.3f}, Peak(),
                    true}),
    CaseName);

// A cube of half size 0.5 whose lowest corner toward the slope is (x + 0.5, y - 0.5).
Box CubeOverSlope(float y) {
    // That corner is over x = 2.5, where the surface is at 1.25, so contact begins at y = 1.75.
    return {{2, y, 2}, {1, 0, 0, 0}, {0.5f, 0.5f, 0.5f}};
}

// Tilted to lie flat on the slope, its face `gap` above it.
Box CubeFlatOnSlope(float gap) {
    // The centre is half a cube plus the gap off the surface. Turning by atan(0.5), about 26.6
    // degrees, about z matches the slope; a negative gap sinks the face into it.
    return {AboveSlope(2, 2, 0.5f + gap),
            Turn(glm::degrees(std::atan(0.5f)), {0, 0, 1}),
            {0.5f, 0.5f, 0.5f}};
}

// The corner cases sit 0.01 either side of contact at y = 1.75. In the flat ones a whole face is
// parallel to the ground, so no corner is nearer than the others. Buried has no part near the
// surface.
INSTANTIATE_TEST_SUITE_P(
    BoxHeightfield, PhysicsOverlap,
    testing::Values(OverlapCase{"CornerJustApart", CubeOverSlope(1.76f), Slope(), false},
                    OverlapCase{"CornerJustTouching", CubeOverSlope(1.74f), Slope(), true},
                    OverlapCase{"FlatJustApart", CubeFlatOnSlope(0.002f), Slope(), false},
                    OverlapCase{"FlatJustTouching", CubeFlatOnSlope(-0.002f), Slope(), true},
                    OverlapCase{"HalfSunk", CubeOverSlope(1.0f), Slope(), true},
                    OverlapCase{"Buried", CubeOverSlope(-20.0f), Slope(), true}),
    CaseName);

// The two surfaces coincide exactly, so the false here is a rule for this pairing and not a result
// of geometry.
TEST(PhysicsOverlap, TwoHeightfieldsNeverOverlap) {
    EXPECT_FALSE(ShapesOverlap(Slope(), Slope()));
}

}  // namespace
}  // namespace deepreef::physics
