/*
 * Checks how CollisionWorld pushes spheres and capsules out of solids, how PenetrationOf measures
 * a single overlap, and which ids OverlapSphere lists. The two parameterised tests put one solid
 * into a world, confirm that the start shape overlaps it, resolve, and then probe the result
 * through ShapesOverlap with a slightly shrunken and a slightly grown copy. The other tests use
 * hand-computed positions and depths. Slope and Bumps build the height fields that several of them
 * share.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collision_world.h"
#include "platform/physics/overlap.h"
#include "platform/physics/penetration.h"

namespace deepreef::physics {
namespace {

glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// The plane y = (x - 1) / 2 over x and z in [-10, 10].
Heightfield Slope() {
    Heightfield field;
    field.origin = {-10, -5.5f, -10};
    field.columns = 21;
    field.rows = 21;
    for (int j = 0; j < field.rows; ++j) {
        // Column i stands at x = i - 10, and origin.y lowers the surface to 0.5 * i - 5.5. Column
        // 11, at x = 1, therefore has height 0, as the plane demands.
        for (int i = 0; i < field.columns; ++i) field.heights.push_back(0.5f * i);
    }
    return field;
}

// Bumpy, so that pushes out of one triangle can land in the next.
Heightfield Bumps() {
    Heightfield field;
    field.origin = {-10, 0, -10};
    field.columns = 21;
    field.rows = 21;
    for (int j = 0; j < field.rows; ++j) {
        // The remainder runs from 0 to 4, so heights lie between 0 and 1.6. One step along i
        // changes a height by +0.8 or -1.2, which makes neighbouring triangles face different
        // ways.
        for (int i = 0; i < field.columns; ++i)
            field.heights.push_back(((i * 7 + j * 3) % 5) * 0.4f);
    }
    return field;
}

// A negative amount shrinks the shape. Only the radius changes, so the probe stays centred on the
// resolved position.
Sphere Grown(const Sphere& s, float by) {
    return {s.center, s.radius + by};
}
Capsule Grown(const Capsule& c, float by) {
    return {c.a, c.b, c.radius + by};
}

// Out of the solid, and no further than needed: just clear of its surface.
template <class Query>
void ExpectJustClear(const Query& resolved, const Shape& solid) {
    // The two margins form the tolerance: up to 1e-4 of leftover overlap is forgiven, and the
    // remaining gap must stay below 1e-3. Pushing too far fails the second check.
    EXPECT_FALSE(ShapesOverlap(Grown(resolved, -1e-4f), solid));
    EXPECT_TRUE(ShapesOverlap(Grown(resolved, 1e-3f), solid));
}

struct SphereCase {
    std::string name;
    Shape solid;
    Sphere start;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const SphereCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsResolveSphere : public testing::TestWithParam<SphereCase> {};

TEST_P(PhysicsResolveSphere, EndsJustClearOfTheSolid) {
    const SphereCase& c = GetParam();
    CollisionWorld world;
    world.Add({c.solid});
    world.Step();
    // A start that is already clear would leave nothing to resolve, so a badly chosen case stops
    // here.
    ASSERT_TRUE(ShapesOverlap(c.start, c.solid));
    const glm::vec3 resolved = world.ResolveSphere(c.start.center, c.start.radius, kAllLayers);
    ExpectJustClear(Sphere{resolved, c.start.radius}, c.solid);
}

// The rotation is the identity, w first, and the last triple holds half extents, so the faces lie
// at -1 and 1 on each axis.
const Box kCube{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
// The core segment ends at y = -2 and 2; with the radius, the round caps reach y = -2.5 and 2.5.
const Capsule kPillar{{0, -2, 0}, {0, 2, 0}, 0.5f};

// The cases cover different ways of finding a direction. In BoxFace the centre is 0.3 outside the
// face, so a push of 0.2 is enough. In BoxCentreInside the centre lies within the solid, and in
// CapsuleAxis it lies exactly on the core segment, where the nearest point gives no direction.
// SlopeDeepBuried starts about 30 units under the surface and still has to come out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsResolveSphere,
    testing::Values(SphereCase{"BoxFace", kCube, {{1.3f, 0.2f, 0}, 0.5f}},
                    SphereCase{"BoxCentreInside", kCube, {{0.1f, 0.7f, -0.2f}, 0.5f}},
                    SphereCase{"BoxEdge", kCube, {{1.2f, 1.2f, 0}, 0.5f}},
                    SphereCase{"TurnedBox",
                               Box{{0, 0, 0}, Turn(35, {1, 2, 0}), {2, 0.5f, 1}},
                               {{0.3f, 0.6f, 0.1f}, 0.4f}},
                    SphereCase{"Sphere", Sphere{{0, 0, 0}, 1}, {{0.5f, 0.5f, 0}, 0.5f}},
                    SphereCase{"CapsuleSide", kPillar, {{0.7f, 0.5f, 0}, 0.5f}},
                    SphereCase{"CapsuleCap", kPillar, {{0.2f, 2.6f, 0}, 0.5f}},
                    SphereCase{"CapsuleAxis", kPillar, {{0, 1, 0}, 0.3f}},
                    SphereCase{"SlopeSurface", Slope(), {{1, 0.4f, 2}, 0.5f}},
                    SphereCase{"SlopeBuried", Slope(), {{1, -1.5f, 2}, 0.5f}},
                    SphereCase{"SlopeDeepBuried", Slope(), {{1, -30, 2}, 0.5f}},
                    SphereCase{"Bumps", Bumps(), {{0.3f, 0.4f, 0.6f}, 0.7f}}),
    [](const testing::TestParamInfo<SphereCase>& tested) { return tested.param.name; });

TEST(PhysicsResolve, SphereLeavesACornerOfTwoBoxes) {
    CollisionWorld world;
    // The floor's top is at y = 0 and the wall's near face at x = 2; the two boxes overlap, so
    // they form a closed corner.
    const Box floor{{0, -1, 0}, {1, 0, 0, 0}, {5, 1, 5}};
    const Box wall{{3, 2, 0}, {1, 0, 0, 0}, {1, 3, 5}};
    world.Add({floor});
    world.Add({wall});
    // The start sinks 0.2 into the floor and 0.3 into the wall, so clearing both means y = 0.5 and
    // x = 2 - 0.5 = 1.5. No Step has run, so colliders that were only just added must count.
    const glm::vec3 resolved = world.ResolveSphere({1.8f, 0.3f, 0}, 0.5f, kAllLayers);
    EXPECT_FALSE(ShapesOverlap(Sphere{resolved, 0.4999f}, floor));
    EXPECT_FALSE(ShapesOverlap(Sphere{resolved, 0.4999f}, wall));
    EXPECT_NEAR(resolved.x, 1.5f, 1e-3f);
    EXPECT_NEAR(resolved.y, 0.5f, 1e-3f);
}

TEST(PhysicsResolve, LeavesTriggersMaskedAndDisabledCollidersAlone) {
    CollisionWorld world;
    world.Add({kCube, 0, true});
    world.Add({kCube, 3});
    const ColliderId disabled = world.Add({kCube});
    world.SetEnabled(disabled, false);
    world.Step();
    const glm::vec3 start{0.5f, 0, 0};
    // All three cubes sit in the same place. With layer 3 masked out, the trigger and the disabled
    // cube must not push, and the start has to come back exactly unchanged.
    EXPECT_EQ(world.ResolveSphere(start, 0.5f, ~(1u << 3)), start);
    // With only layer 3 selected, the second cube does push, which shows that the start really was
    // inside something.
    EXPECT_NE(world.ResolveSphere(start, 0.5f, 1u << 3), start);
}

struct CapsuleCase {
    std::string name;
    Shape solid;
    Capsule start;
};

void PrintTo(const CapsuleCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsResolveCapsule : public testing::TestWithParam<CapsuleCase> {};

TEST_P(PhysicsResolveCapsule, EndsJustClearOfTheSolid) {
    const CapsuleCase& c = GetParam();
    CollisionWorld world;
    world.Add({c.solid});
    world.Step();
    ASSERT_TRUE(ShapesOverlap(c.start, c.solid));
    const Capsule resolved = world.ResolveCapsule(c.start, kAllLayers);
    ExpectJustClear(resolved, c.solid);
    // Moved as a whole.
    EXPECT_NEAR(glm::length((resolved.b - resolved.a) - (c.start.b - c.start.a)), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsResolveCapsule,
    testing::Values(
        CapsuleCase{"StandingInTheSeabed", Slope(), {{1, 0.2f, 2}, {1, 2, 2}, 0.4f}},
        CapsuleCase{"LyingOnTheSeabed", Slope(), {{-2, -1.3f, 1}, {-2, -1.3f, 4}, 0.4f}},
        CapsuleCase{"StuckThroughTheSeabed", Slope(), {{1, -3, 2}, {1, 3, 2}, 0.4f}},
        CapsuleCase{"WhollyBuried", Slope(), {{1, -6, 2}, {3, -6, 2}, 0.4f}},
        CapsuleCase{"OnBumps", Bumps(), {{0.2f, 0.1f, 0.3f}, {0.2f, 1.5f, 0.3f}, 0.5f}},
        CapsuleCase{"NearBoxFace", kCube, {{1.2f, -0.5f, 0}, {1.2f, 0.5f, 0}, 0.4f}},
        CapsuleCase{"ThroughBox", kCube, {{-3, 0.3f, 0.2f}, {3, 0.3f, 0.2f}, 0.3f}},
        CapsuleCase{"TurnedBox",
                    Box{{0, 0, 0}, Turn(30, {0, 0, 1}), {1, 1, 1}},
                    {{1.1f, 0, -1}, {1.1f, 0, 1}, 0.3f}},
        CapsuleCase{"Sphere", Sphere{{0, 0, 0}, 1}, {{0.5f, -1, 0.5f}, {0.5f, 1, 0.5f}, 0.5f}},
        CapsuleCase{"CrossingCapsule", kPillar, {{-2, 0.5f, 0.2f}, {2, 0.5f, 0.2f}, 0.3f}},
        CapsuleCase{"ParallelCapsule", kPillar, {{0.6f, -1, 0}, {0.6f, 1, 0}, 0.3f}}),
    [](const testing::TestParamInfo<CapsuleCase>& tested) { return tested.param.name; });

TEST(PhysicsPenetration, SphereInsideABoxLeavesThroughTheNearestFace) {
    const std::optional<Penetration> p =
        PenetrationOf(Sphere{{0.2f, -0.7f, 0.1f}, 0.5f}, Box{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}});
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(glm::length(p->normal - glm::vec3(0, -1, 0)), 0.0f, 1e-6f);
    // The bottom face is 0.3 from the centre, and the radius adds 0.5. Leaving through the next
    // nearest face, at x = 1, would take 0.8 + 0.5 = 1.3.
    EXPECT_NEAR(p->depth, 0.8f, 1e-6f);
}

TEST(PhysicsPenetration, CapsuleThroughAWallLeavesByTheShortestWay) {
    const Box wall{{0, 0, 0}, {1, 0, 0, 0}, {0.2f, 2, 2}};
    const std::optional<Penetration> p = PenetrationOf(Capsule{{-1, 0, 0}, {3, 0, 0}, 0.3f}, wall);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(glm::length(p->normal - glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
    // Moving along +x, the left tip at -1.3 has to reach the face at 0.2, which is 1.5. Going
    // along -x would take 3.5, and sideways 2 + 0.3 = 2.3.
    EXPECT_NEAR(p->depth, 1.5f, 1e-5f);
}

TEST(PhysicsPenetration, NoneWhenMerelyTouchingOrApart) {
    const Box cube{{0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}};
    // The centre is exactly one radius from the face at x = 1. These values are exact in float, so
    // touching can be tested without a tolerance.
    EXPECT_FALSE(PenetrationOf(Sphere{{1.5f, 0, 0}, 0.5f}, cube).has_value());
    EXPECT_FALSE(PenetrationOf(Sphere{{3, 0, 0}, 0.5f}, cube).has_value());
    EXPECT_FALSE(PenetrationOf(Capsule{{0, 3, 0}, {0, 5, 0}, 0.5f}, cube).has_value());
    EXPECT_FALSE(PenetrationOf(Sphere{{1, 3, 2}, 0.5f}, Slope()).has_value());
}

TEST(PhysicsOverlapSphere, ListsOverlappingSolidsInIdOrder) {
    CollisionWorld world;
    const ColliderId far = world.Add({Sphere{{10, 0, 0}, 1}});
    const ColliderId seabed = world.Add({Slope()});
    world.Add({Sphere{{0, 0, 0}, 1}, 0, true});  // a trigger
    world.Add({Sphere{{0, 0, 0}, 1}, 5});        // not in the mask
    const ColliderId capsule = world.Add({Capsule{{-1, 1, 0}, {1, 1, 0}, 0.5f}});
    const ColliderId box = world.Add({Box{{0, 0, 1.4f}, Turn(45, {0, 1, 0}), {0.5f, 0.5f, 0.5f}}});
    world.Step();
    // This collider has missed the step, yet the query must find it and place it by id with the
    // others.
    const ColliderId late = world.Add({Sphere{{0.5f, 0, 0}, 0.2f}});  // added after the step
    std::vector<ColliderId> found;
    world.OverlapSphere({{0, 0, 0}, 1}, ~(1u << 5), found);
    EXPECT_EQ(found, (std::vector<ColliderId>{seabed, capsule, box, late}));
    // The vector still holds the four earlier hits, so the query has to replace its contents
    // rather than append to them.
    world.OverlapSphere({{0, 20, 0}, 1}, kAllLayers, found);
    EXPECT_TRUE(found.empty());
    (void)far;
}

}  // namespace
}  // namespace deepreef::physics
