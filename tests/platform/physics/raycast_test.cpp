/*
 * Checks ray casts at two levels. RaycastShape is run against single shapes through tables of
 * cases with distances and normals worked out by hand. CollisionWorld::Raycast is then checked for
 * what the world adds: layer masks, skipped triggers and disabled colliders, the choice of the
 * nearest hit, and changes made since the last Step. The final test ties the two together by
 * comparing the world's answer with a loop of RaycastShape over a random crowd. At both levels a
 * ray that starts inside a shape is expected to miss it.
 */
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/log/log.h"
#include "platform/physics/collision_world.h"
#include "platform/physics/ray.h"

namespace deepreef::physics {
namespace {

// The axis may have any length but zero, since it is normalised here.
glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

// True if the capture holds a line at Error level whose text contains the mention; lines at other
// levels do not count, whatever they say.
bool LoggedError(const LogCapture& log, std::string_view mention) {
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error && line.text.find(mention) != std::string::npos)
            return true;
    }
    return false;
}

// Normalising makes hit distances come out in world units, so the cases can give a direction as a
// plain offset such as {40, -1, 10}.
Ray RayFrom(glm::vec3 origin, glm::vec3 direction) {
    return {origin, glm::normalize(direction)};
}

// The plane y = x / 2 over x and z from 0 to 4, with the default origin and cell size. Samples go
// in row by row, x fastest.
Heightfield Slope() {
    Heightfield field;
    field.columns = 5;
    field.rows = 5;
    for (int j = 0; j < field.rows; ++j) {
        for (int i = 0; i < field.columns; ++i) field.heights.push_back(0.5f * i);
    }
    return field;
}

// A square of samples - 1 cells a side, so Flat(64, 0) has 63 by 63 cells.
Heightfield Flat(int samples, float height) {
    Heightfield field;
    field.columns = samples;
    field.rows = samples;
    // The cast comes before the multiplication so that the count is worked out in size_t rather
    // than int.
    field.heights.assign(static_cast<std::size_t>(samples) * samples, height);
    return field;
}

// Perpendicular to y = x / 2, about (-0.447, 0.894, 0).
const glm::vec3 kSlopeNormal = glm::normalize(glm::vec3(-0.5f, 1.0f, 0.0f));
const float kRoot2 = std::sqrt(2.0f);

// One row of a table. For a miss the normal is left at its default and is not compared.
struct RayCase {
    std::string name;
    Shape shape;
    Ray ray;
    float maxDistance;
    std::optional<float> distance;  // empty: a miss
    glm::vec3 normal{0.0f};
};

// Makes GoogleTest show the case by name in a failure instead of dumping its bytes.
void PrintTo(const RayCase& c, std::ostream* out) {
    *out << c.name;
}

// GoogleTest takes only letters, digits and underscores here, and no name twice in a table.
std::string CaseName(const testing::TestParamInfo<RayCase>& tested) {
    return tested.param.name;
}

class PhysicsRayShape : public testing::TestWithParam<RayCase> {};

// The has_value check is an ASSERT because the lines after it dereference both optionals. When a
// miss was expected and found there is nothing more to compare.
TEST_P(PhysicsRayShape, FindsTheEntryPointAndItsNormal) {
    const RayCase& c = GetParam();
    const std::optional<ShapeHit> hit = RaycastShape(c.ray, c.shape, c.maxDistance);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
}

// Along z through the centre it spans 4 to 6.
const Sphere kSphere{{0, 0, 5}, 1};
const glm::vec3 kForward{0, 0, 1};

INSTANTIATE_TEST_SUITE_P(
    Sphere, PhysicsRayShape,
    testing::Values(
        RayCase{"HeadOn", kSphere, RayFrom({0, 0, 0}, kForward), 100, 4.0f, {0, 0, -1}},
        RayCase{"OffCentre", kSphere, RayFrom({0.6f, 0, 0}, kForward), 100, 4.2f, {0.6f, 0, -0.8f}},
        RayCase{"JustPast", kSphere, RayFrom({1.01f, 0, 0}, kForward), 100, {}},
        RayCase{"PointingAway", kSphere, RayFrom({0, 0, 0}, -kForward), 100, {}},
        RayCase{"FromInside", kSphere, RayFrom({0, 0, 5.5f}, kForward), 100, {}},
        RayCase{"BeyondReach", kSphere, RayFrom({0, 0, 0}, kForward), 3.9f, {}}),
    CaseName);

// Turned so that an upright edge faces the ray's start, at z = 5 - sqrt(2).
const Box kTurnedCube{{0, 0, 5}, Turn(45, {0, 1, 0}), {1, 1, 1}};

// The two faces recede from that edge at 45 degrees, so 0.3 to the side the ray goes 0.3 further:
// 5 - 1.414 + 0.3 = 3.886. ParallelAlongsideAFace has no motion in x, so that axis gives no entry
// distance and can only reject the ray by its position, 1.01 against 1. PastTheTurnedCorner passes
// at 1.42, just outside 1.414.
INSTANTIATE_TEST_SUITE_P(
    Box, PhysicsRayShape,
    testing::Values(
        RayCase{"TurnedFace", kTurnedCube, RayFrom({0.3f, 0, 0}, kForward), 100,
                5.0f + 0.3f - kRoot2, glm::vec3(1, 0, -1) / kRoot2},
        RayCase{"TurnedOtherFace", kTurnedCube, RayFrom({-0.3f, 0, 0}, kForward), 100,
                5.0f + 0.3f - kRoot2, glm::vec3(-1, 0, -1) / kRoot2},
        RayCase{"FromAbove",
                Box{{0, 0, 5}, {1, 0, 0, 0}, {2, 0.5f, 2}},
                RayFrom({1, 10, 4}, {0, -1, 0}),
                100,
                9.5f,
                {0, 1, 0}},
        RayCase{"ParallelAlongsideAFace",
                Box{{0, 0, 5}, {1, 0, 0, 0}, {1, 1, 1}},
                RayFrom({1.01f, 0, 0}, kForward),
                100,
                {}},
        RayCase{"FromInside", kTurnedCube, RayFrom({0, 0, 5}, kForward), 100, {}},
        RayCase{"PastTheTurnedCorner", kTurnedCube, RayFrom({1.42f, 0, 0}, kForward), 100, {}}),
    CaseName);

const Capsule kUpright{{0, -1, 5}, {0, 1, 5}, 0.5f};

// RoundOfTheCap passes 0.3 above the segment's upper end, so it enters the cap sqrt(0.25 - 0.09) =
// 0.4 before z = 5, at 4.6, with the normal (0, 0.3, -0.4) / 0.5. The caps end at y = 1.5, which
// gives 5 - 1.5 = 3.5 from above and a miss at 1.51.
INSTANTIATE_TEST_SUITE_P(
    Capsule, PhysicsRayShape,
    testing::Values(
        RayCase{"Side", kUpright, RayFrom({0, 0, 0}, kForward), 100, 4.5f, {0, 0, -1}},
        RayCase{"DownOntoTheCap", kUpright, RayFrom({0, 5, 5}, {0, -1, 0}), 100, 3.5f, {0, 1, 0}},
        RayCase{"RoundOfTheCap",
                kUpright,
                RayFrom({0, 1.3f, 0}, kForward),
                100,
                4.6f,
                {0, 0.6f, -0.8f}},
        RayCase{"AboveTheCap", kUpright, RayFrom({0, 1.51f, 0}, kForward), 100, {}},
        RayCase{"Slanted",
                Capsule{{-1, -1, 5}, {1, 1, 5}, 0.5f},
                RayFrom({0, 0, 0}, kForward),
                100,
                4.5f,
                {0, 0, -1}},
        RayCase{"FromInside", kUpright, RayFrom({0, 0.8f, 5}, kForward), 100, {}}),
    CaseName);

// Falls 1 in 40 along x while drifting in z: crosses some fifty cells before it meets the floor
// at x = 40.5.
const Ray kLongShallowRay = RayFrom({0.5f, 1, 0.5f}, {40, -1, 10});

// FromOutsideTheExtent starts ten units before the field and lands at (1, 0.5, 2), an offset of 11
// and -5.5. FromUnderTheSeabed expects a miss: the surface is hit from above, not from below. The
// long ray needs sqrt(40 * 40 + 1 + 10 * 10) = 41.24 to reach the floor, so a limit of 41 falls
// just short.
INSTANTIATE_TEST_SUITE_P(
    Heightfield, PhysicsRayShape,
    testing::Values(RayCase{"StraightDown", Slope(), RayFrom({2, 10, 2}, {0, -1, 0}), 100, 9.0f,
                            kSlopeNormal},
                    RayCase{"FromOutsideTheExtent", Slope(), RayFrom({-10, 6, 2}, {1, -0.5f, 0}),
                            100, std::sqrt(11.0f * 11.0f + 5.5f * 5.5f), kSlopeNormal},
                    RayCase{"FromUnderTheSeabed", Slope(), RayFrom({2, -5, 2}, {0, 1, 0}), 100, {}},
                    RayCase{"AwayFromIt", Slope(), RayFrom({2, 3, 2}, {1, 1, 0}), 100, {}},
                    RayCase{"AcrossManyCells",
                            Flat(64, 0.0f),
                            kLongShallowRay,
                            100,
                            glm::length(glm::vec3(40, -1, 10)),
                            {0, 1, 0}},
                    RayCase{"StopsShortOfTheFloor", Flat(64, 0.0f), kLongShallowRay, 41.0f, {}}),
    CaseName);

// GoogleTest builds a new fixture for each test, so each starts with an empty world.
class PhysicsRaycast : public testing::Test {
protected:
    // Adds a collider with isTrigger left at its default, which the tests count on being solid.
    // The user value comes back in RayHit and is how they recognise what was hit. The layer is a
    // bit number, matched against 1 << layer in a mask.
    ColliderId AddSolid(Shape shape, std::uint64_t user, int layer = 0) {
        ColliderDesc desc;
        desc.shape = std::move(shape);
        desc.user = user;
        desc.layer = layer;
        return world.Add(std::move(desc));
    }

    CollisionWorld world;
};

// The nearest sphere is on layer 1, outside the mask, so the ray has to go on to the one on layer
// 2 and stop there before layer 3. The second cast asks for a layer that holds nothing.
TEST_F(PhysicsRaycast, HitsOnlyCollidersOnMaskedLayers) {
    AddSolid(Sphere{{0, 0, 5}, 1}, 1, 1);
    AddSolid(Sphere{{0, 0, 10}, 1}, 2, 2);
    AddSolid(Sphere{{0, 0, 15}, 1}, 3, 3);
    world.Step();
    const std::optional<RayHit> hit =
        world.Raycast({0, 0, 0}, kForward, 100, (1u << 2) | (1u << 3));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->user, 2u);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100, 1u << 4).has_value());
}

// Both a trigger at z = 5 and a disabled box at z = 7 stand before the solid sphere, whose near
// side is at 10 - 1 = 9.
TEST_F(PhysicsRaycast, PassesThroughTriggersAndDisabledColliders) {
    ColliderDesc trigger;
    trigger.shape = Sphere{{0, 0, 5}, 1};
    trigger.isTrigger = true;
    world.Add(trigger);
    const ColliderId disabled = AddSolid(Box{{0, 0, 7}, {1, 0, 0, 0}, {1, 1, 0.1f}}, 7);
    world.SetEnabled(disabled, false);
    AddSolid(Sphere{{0, 0, 10}, 1}, 10);
    world.Step();
    const std::optional<RayHit> hit = world.Raycast({0, 0, 0}, kForward, 100, kAllLayers);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->user, 10u);
    EXPECT_NEAR(hit->distance, 9.0f, 1e-4f);
}

TEST_F(PhysicsRaycast, ReturnsTheNearestOfSeveralWithItsNormalAndPoint) {
    // No user value is given, so the seabed reports the default, which the second case expects to
    // be 0.
    world.Add({Slope()});
    const ColliderId sphere = AddSolid(Sphere{{2, 3, 2}, 0.5f}, 1);
    AddSolid(Capsule{{0, 3, 3}, {4, 3, 3}, 0.25f}, 2);
    AddSolid(Box{{2, 3, -20}, {1, 0, 0, 0}, {100, 100, 1}}, 3);  // far too big for the grid
    world.Step();

    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        std::uint64_t user;
        float distance;
        glm::vec3 normal;
    };
    // Each ray has a different nearest collider. For the first, the top of the sphere is at 3.5,
    // so 10 - 3.5 = 6.5; for the third, the capsule's near side is at z = 3.25, so 10 - 3.25 =
    // 6.75. A distance of -1 marks an expected miss.
    const Case cases[] = {
        {{2, 10, 2}, {0, -1, 0}, 1, 6.5f, {0, 1, 0}},     // the sphere above the seabed
        {{3, 10, 2}, {0, -1, 0}, 0, 8.5f, kSlopeNormal},  // beside it: the seabed
        {{2, 3, 10}, {0, 0, -1}, 2, 6.75f, {0, 0, 1}},    // the capsule before the sphere
        {{-1, 3, 2}, {0, 0, -1}, 3, 21.0f, {0, 0, 1}},    // past both: the wall
        {{2, 3, -20}, {0, 0, -1}, 3, -1, {}},             // from inside the wall: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ray from " << c.origin.x << ", " << c.origin.y << ", " << c.origin.z);
        // The direction is passed three units long on purpose of the check: distances must still
        // come back in world units, not in multiples of the given vector.
        const std::optional<RayHit> hit =
            world.Raycast(c.origin, c.direction * 3.0f, 100, kAllLayers);
        if (c.distance < 0) {
            // The wall holds the origin; everything else lies behind the ray.
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->user, c.user);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f);
        // Distance and point have to agree; the case's own direction has length 1, so this is the
        // point in world space.
        EXPECT_NEAR(glm::length(hit->point - (c.origin + c.direction * c.distance)), 0.0f, 1e-4f);
    }
    // The first ray once more, now for the collider's id rather than its user value.
    EXPECT_EQ(world.Raycast({2, 10, 2}, {0, -1, 0}, 100, kAllLayers)->collider, sphere);
}

// No Step follows the move, the addition or the removal, so each cast shows that the change is
// seen at once. The old place must be empty as well as the new one filled.
TEST_F(PhysicsRaycast, SeesMovesMadeAfterTheLastStep) {
    const ColliderId id = AddSolid(Sphere{{0, 0, 5}, 1}, 1);
    world.Step();
    world.SetShape(id, Sphere{{20, 0, 5}, 1});
    EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100, kAllLayers).has_value());
    EXPECT_TRUE(world.Raycast({20, 0, 0}, kForward, 100, kAllLayers).has_value());
    const ColliderId added = AddSolid(Sphere{{0, 0, 8}, 1}, 2);
    EXPECT_EQ(world.Raycast({0, 0, 0}, kForward, 100, kAllLayers)->collider, added);
    world.Remove(added);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, kForward, 100, kAllLayers).has_value());
}

// A zero vector cannot be normalised, so the cast must give no hit and log an error that mentions
// Raycast. The capture is created before the cast so that it is there to receive the line.
TEST_F(PhysicsRaycast, RefusesADirectionOfZeroLength) {
    AddSolid(Sphere{{0, 0, 0}, 1}, 1);
    world.Step();
    LogCapture log;
    EXPECT_FALSE(world.Raycast({0, 0, -5}, {0, 0, 0}, 100, kAllLayers).has_value());
    EXPECT_TRUE(LoggedError(log, "Raycast"));
}

// The grid walk must find exactly what testing every collider would.
TEST_F(PhysicsRaycast, AgreesWithTestingEveryColliderInACrowd) {
    // The fixed seed repeats the same crowd from run to run, so a failing ray number can be looked
    // at again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coord(-40.0f, 40.0f);
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<Shape> shapes;
    std::vector<ColliderId> ids;
    // The kind picks the shape, cycling through sphere, turned box, capsule and long box. Heights
    // are scaled by 0.3, which flattens the crowd to y between -12 and 12 so that rays meet more
    // of it. Calls advance the shared generator, so adding one changes what follows.
    const auto randomShape = [&](int kind) -> Shape {
        const glm::vec3 at(coord(random), coord(random) * 0.3f, coord(random));
        switch (kind % 4) {
            case 0:
                return Sphere{at, size(random)};
            case 1:
                // The last component is fixed at 1, so the quaternion can never have zero length
                // when it is normalised.
                return Box{
                    at, glm::normalize(glm::quat(unit(random), unit(random), unit(random), 1.0f)),
                    glm::vec3(size(random), size(random), size(random))};
            case 2:
                return Capsule{at, at + glm::vec3(unit(random), unit(random), unit(random)) * 4.0f,
                               size(random) * 0.5f};
            default:
                // Half lengths run from 3 to 45, so some of these boxes stretch across much of the
                // crowd.
                return Box{at, {1, 0, 0, 0}, glm::vec3(size(random) * 15.0f, 1, 1)};
        }
    };
    // The index is also the user value, which lets a hit be traced back to its shape. Four kinds
    // against three layers share no factor, so each kind turns up on each layer.
    for (int k = 0; k < 400; ++k) {
        shapes.push_back(randomShape(k));
        ids.push_back(AddSolid(shapes.back(), k, k % 3));
    }
    world.Step();
    for (int k = 0; k < 400; k += 10) {  // some moved since the step
        // The copy in shapes must change along with the world, or the loop below would test
        // against the old places.
        shapes[k] = randomShape(k);
        world.SetShape(ids[k], shapes[k]);
    }
    // Layers 0 and 1.
    const std::uint32_t mask = 0b011;
    int hits = 0;
    for (int r = 0; r < 500; ++r) {
        const Ray ray = RayFrom({coord(random), coord(random) * 0.3f, coord(random)},
                                {unit(random), unit(random) * 0.3f, unit(random)});
        // The reference answer: the nearest hit over the colliders in the mask, found without any
        // grid. On an exact tie the lower index stays.
        std::optional<ShapeHit> expected;
        int expectedIndex = -1;
        for (int k = 0; k < 400; ++k) {
            if (k % 3 == 2) continue;  // layer 2 is not in the mask
            const std::optional<ShapeHit> hit = RaycastShape(ray, shapes[k], 60.0f);
            if (hit && (!expected || hit->distance < expected->distance)) {
                expected = hit;
                expectedIndex = k;
            }
        }
        const std::optional<RayHit> hit = world.Raycast(ray.origin, ray.direction, 60.0f, mask);
        // An ASSERT, since the comparisons below read both results.
        ASSERT_EQ(hit.has_value(), expected.has_value()) << "ray " << r;
        if (!hit) continue;
        ++hits;
        // The tolerance grows with distance, as float error does: 1e-5 near the origin of the ray
        // and about 6e-4 at the limit of 60.
        EXPECT_NEAR(hit->distance, expected->distance, 1e-5f * (1.0f + expected->distance))
            << "ray " << r;
        EXPECT_EQ(hit->user, static_cast<std::uint64_t>(expectedIndex)) << "ray " << r;
    }
    // Rays that miss compare no distances, so without this a crowd that was hardly ever hit would
    // pass and prove little.
    EXPECT_GT(hits, 100);  // the crowd is dense enough to test something
}

}  // namespace
}  // namespace deepreef::physics
