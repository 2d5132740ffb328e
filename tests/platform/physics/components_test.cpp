// The physics components in a running scene: trigger and contact events delivered to components,
// exits when a collider stops, bodies, ray casts through the scene and the seabed's collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/heightfield_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh/seabed.h"
#include "platform/scene/world.h"
#include "platform/terrain/seabed_heights.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

using Strings = std::vector<std::string>;

// Writes "self.event:other" for every physics event its object receives; a destroyed collider
// handed to a callback shows as "<destroyed>".
class PairRecorder : public Component {
public:
    // One list is shared by all recorders, so the order of callbacks across different objects can
    // be checked. Being a function-local static, it outlives a test, which is why the fixture
    // empties it.
    static Strings& Journal() {
        static Strings journal;
        return journal;
    }
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    // Besides journalling the contact, this checks that the object named in it is the one owning
    // the other collider.
    void OnContactStart(const Contact& contact) override {
        Note("contact", *contact.otherCollider);
        EXPECT_EQ(contact.otherObject, &contact.otherCollider->object());
    }

private:
    // The liveness check comes before the name lookup, so a destroyed collider is written as a
    // marker instead of being asked for its object.
    void Note(const char* what, Collider& other) {
        const bool alive = static_cast<bool>(Ref<Collider>(&other));
        Journal().push_back(object().name() + "." + what + ":" +
                            (alive ? other.object().name() : "<destroyed>"));
    }
};

// The test components of this file (defined where their tests are).
void RegisterPhysicsTestTypes(TypeRegistry& types);

class PhysicsComponents : public RuntimeFixture {
protected:
    // The registrar handed to the base lets scene text name the test components by type. Clearing
    // the journal here drops whatever an earlier test in the same process left behind.
    PhysicsComponents() : RuntimeFixture({RegisterPhysicsTestTypes}) {
        PairRecorder::Journal().clear();
    }

    // One physics step per frame.
    void Step(int n = 1) { Frames(n, 0.02f); }

    // Swapping with an empty list both returns and clears the journal, so each call yields just
    // the events since the previous one. Some tests call it merely to discard events they don't
    // care about.
    Strings TakeJournal() {
        Strings taken;
        taken.swap(PairRecorder::Journal());
        return taken;
    }

    static SceneObject* Find(std::string_view name) { return World::Find(name); }
};

// A trigger box 2 units wide and a ball with a body, both recording.
constexpr const char* kBoxAndBall = R"({"objects": [
    {"name": "Box", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                   {"type": "PairRecorder"}]},
    {"name": "Ball", "position": [-3.1, 0.2, 0], "components": [
        {"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5},
        {"type": "PairRecorder"}]}
]})";

// Moves the ball through the box in 0.25 steps from x = -3.1 to 2.9 and writes one letter per step
// for each side, so a whole passage can be compared as a string.
TEST_F(PhysicsComponents, SphereMovingThroughATriggerBoxEntersStaysThenExits) {
    LoadSceneText(kBoxAndBall);
    std::string boxSide;
    std::string ballSide;
    for (int k = 0; k <= 24; ++k) {
        Find("Ball")->transform().SetPosition({-3.1f + 0.25f * k, 0.2f, 0});
        Step();
        const Strings events = TakeJournal();
        // A dash stands for a step without events. A second event for the same side would
        // overwrite the first letter, so the count check below limits a step to two events.
        std::string box = "-";
        std::string ball = "-";
        for (const std::string& e : events) {
            // Anything that is not a trigger event, such as a contact, becomes '?' and so fails
            // the comparison with the expected string.
            const char letter = e.find(".enter:") != std::string::npos  ? 'E'
                                : e.find(".stay:") != std::string::npos ? 'S'
                                : e.find(".exit:") != std::string::npos ? 'X'
                                                                        : '?';
            if (e.starts_with("Box.")) {
                EXPECT_TRUE(e.ends_with(":Ball")) << e;
                box = letter;
            } else {
                EXPECT_TRUE(e.ends_with(":Box")) << e;
                ball = letter;
            }
        }
        EXPECT_LE(events.size(), 2u);
        boxSide += box;
        ballSide += ball;
    }
    // The ball overlaps the box for x in (-1.5, 1.5): steps 7 to 18.
    const std::string expected = "-------ESSSSSSSSSSSX-----";
    // Step 6 puts the ball at x = -1.6 and step 7 at -1.35, hence E at index 7. Step 18 is at 1.4,
    // still inside, and step 19 at 1.65, hence X at index 19. No step lands on the limit of 1.5
    // itself, so rounding can't shift a letter.
    EXPECT_EQ(boxSide, expected);
    EXPECT_EQ(ballSide, expected);
}

TEST_F(PhysicsComponents, TriggerCallbacksGoToTheTriggerSideFirst) {
    LoadSceneText(kBoxAndBall);
    Find("Ball")->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(TakeJournal(), (Strings{"Box.enter:Ball", "Ball.enter:Box"}));
}

// Each way a collider can stop while overlapping: the pair exits at once, the other side is told
// with a live collider, and nothing more is reported afterwards.
struct StopCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture anything; the case that
    // acts on the box has to look it up by name.
    void (*stop)(SceneObject& ball);
    Strings expected;  // at the moment it stops
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

// Two rules show in the expected lists. The side that did not stop is told first, as the swapped
// order in the last case shows. The stopped side hears its own exit only when its object remains
// active: disabling a collider gives two entries, while deactivating or destroying the ball gives
// one.
const StopCase kStopCases[] = {
    {"ColliderDisabled",
     [](SceneObject& ball) { ball.GetComponent<SphereCollider>()->SetEnabled(false); },
     {"Box.exit:Ball", "Ball.exit:Box"}},
    {"ObjectDeactivated", [](SceneObject& ball) { ball.SetActive(false); }, {"Box.exit:Ball"}},
    {"ParentDeactivated",
     [](SceneObject& ball) { ball.parent()->SetActive(false); },
     {"Box.exit:Ball"}},
    {"DestroyedNow", [](SceneObject& ball) { World::DestroyImmediate(&ball); }, {"Box.exit:Ball"}},
    {"TriggerDisabled",
     [](SceneObject&) { World::Find("Box")->GetComponent<BoxCollider>()->SetEnabled(false); },
     {"Ball.exit:Box", "Box.exit:Ball"}},
};

// PhysicsComponents is already a complete fixture, so the parameter is mixed in through
// WithParamInterface rather than by deriving from TestWithParam.
class StopExits : public PhysicsComponents, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopExits, PairExitsAtOnceAndOnlyOnce) {
    LoadSceneText(R"({"objects": [
        {"name": "Box", "components": [{"type": "BoxCollider", "isTrigger": true},
                                       {"type": "PairRecorder"}]},
        {"name": "Holder", "children": [
            {"name": "Ball", "components": [{"type": "RigidBody"}, {"type": "SphereCollider"},
                                            {"type": "PairRecorder"}]}]}
    ]})");
    // Looked up by path and kept as a raw pointer. The DestroyedNow case ends the object's life,
    // so the pointer must not be used after stop returns.
    SceneObject* ball = scenes().Find("Holder/Ball");
    Step();
    EXPECT_EQ(TakeJournal(), (Strings{"Box.enter:Ball", "Ball.enter:Box"}));
    GetParam().stop(*ball);
    // No step runs between the stop and this check, so the exits must have been delivered inside
    // the stopping call itself.
    EXPECT_EQ(TakeJournal(), GetParam().expected);
    // Further steps must neither repeat the exit nor report the pair again.
    Step(3);
    EXPECT_EQ(TakeJournal(), Strings{});
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits, without spaces.
INSTANTIATE_TEST_SUITE_P(EachWay, StopExits, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsComponents, DestroyAtFrameEndExitsBeforeTheColliderGoes) {
    LoadSceneText(kBoxAndBall);
    Find("Ball")->transform().SetPosition({0, 0, 0});
    Step();
    // Discards the two enter events, leaving the journal empty for the frame under test.
    TakeJournal();
    World::Destroy(Find("Ball"));
    Step();  // the step still sees the ball; the destruction at the frame's end exits the pair
    // Both sides still hear a stay from the step. The exit then reaches the box alone, because the
    // ball's object is the one going away.
    EXPECT_EQ(TakeJournal(), (Strings{"Box.stay:Ball", "Ball.stay:Box", "Box.exit:Ball"}));
    Step(2);
    EXPECT_EQ(TakeJournal(), Strings{});
}

TEST_F(PhysicsComponents, ReenabledColliderEntersAgainAtTheNextStep) {
    LoadSceneText(kBoxAndBall);
    Find("Ball")->transform().SetPosition({0, 0, 0});
    Step();
    SphereCollider* collider = Find("Ball")->GetComponent<SphereCollider>();
    collider->SetEnabled(false);
    collider->SetEnabled(true);
    // Disabling the collider has already ended the pair, so those exits are dropped here. What
    // remains to check is that the next step reports a new enter rather than a stay.
    TakeJournal();
    Step();
    EXPECT_EQ(TakeJournal(), (Strings{"Box.enter:Ball", "Ball.enter:Box"}));
}

// A callback that stops the other collider mid-delivery.
class ColliderSwitch : public Component {
public:
    // Disabling the other collider from inside the enter callback makes the pair end while its
    // enter is still being delivered.
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

TEST_F(PhysicsComponents, CallbackThatStopsTheOtherColliderEndsThePairCleanly) {
    // The switch is listed ahead of the recorder on the box, so the ball's collider is already off
    // before the recorder's turn. The box's journal therefore shows an exit with no enter before
    // it.
    LoadSceneText(R"({"objects": [
        {"name": "Box", "components": [{"type": "BoxCollider", "isTrigger": true},
                                       {"type": "ColliderSwitch"}, {"type": "PairRecorder"}]},
        {"name": "Ball", "components": [{"type": "RigidBody"}, {"type": "SphereCollider"},
                                        {"type": "PairRecorder"}]}
    ]})");
    Step();
    // The box's side had begun hearing the enter when the ball's collider stopped, so the box's
    // side hears the exit; the ball's side, which was never told of the enter, hears nothing.
    EXPECT_EQ(TakeJournal(), (Strings{"Box.exit:Ball"}));
    Step(2);
    EXPECT_EQ(TakeJournal(), Strings{});
}

TEST_F(PhysicsComponents, ContactStartsOncePerTouch) {
    LoadSceneText(R"({"objects": [
        {"name": "Rock", "components": [{"type": "SphereCollider", "radius": 1},
                                        {"type": "PairRecorder"}]},
        {"name": "Fish", "position": [5, 0, 0], "components": [
            {"type": "RigidBody"}, {"type": "SphereCollider", "radius": 0.5},
            {"type": "PairRecorder"}]}
    ]})");
    Strings all;
    // The radii add up to 1.5, so the fish touches the rock below that distance. It arrives at
    // 1.4, stays in touch through 1.3, leaves at 3 and touches again at 1.2, which makes two
    // contacts in nine steps.
    const float path[] = {5, 3, 1.4f, 1.2f, 1.0f, 1.3f, 3, 1.2f, 1.2f};
    for (const float x : path) {
        Find("Fish")->transform().SetPosition({x, 0, 0});
        Step();
        const Strings events = TakeJournal();
        all.insert(all.end(), events.begin(), events.end());
        // The bar closes a step, so the flat list also tells in which step a contact came. Staying
        // in touch and separating both leave a bare bar.
        all.push_back("|");
    }
    EXPECT_EQ(all, (Strings{"|", "|", "Rock.contact:Fish", "Fish.contact:Rock", "|", "|", "|", "|",
                            "|", "Rock.contact:Fish", "Fish.contact:Rock", "|", "|"}));
}

TEST_F(PhysicsComponents, PairsNeedABodyAndNeverPairWithinOneBody) {
    // The range overlaps the diver's collider, but neither has a body yet. The fish, 20 units off,
    // carries a capsule and a trigger that overlap each other under one body.
    LoadSceneText(R"({"objects": [
        {"name": "Range", "components": [{"type": "SphereCollider", "isTrigger": true,
                                          "radius": 3}, {"type": "PairRecorder"}]},
        {"name": "Diver", "children": [
            {"name": "Body", "components": [{"type": "SphereCollider"},
                                            {"type": "PairRecorder"}]}]},
        {"name": "Fish", "position": [20, 0, 0], "components": [
            {"type": "RigidBody"}, {"type": "CapsuleCollider"}, {"type": "PairRecorder"}],
         "children": [{"name": "Bite", "components": [
            {"type": "SphereCollider", "isTrigger": true, "radius": 2},
            {"type": "PairRecorder"}]}]}
    ]})");
    Step(2);
    EXPECT_EQ(TakeJournal(), Strings{}) << "no body near the range; the fish's own bite is quiet";

    // The body goes on the parent while the collider sits on the child. The events still name the
    // child, since they are reported by collider.
    World::Find("Diver")->AddComponent<RigidBody>();
    Step();
    EXPECT_EQ(TakeJournal(), (Strings{"Range.enter:Body", "Body.enter:Range"}))
        << "a body on an ancestor counts";
    EXPECT_NE(scenes().Find("Diver/Body")->GetComponent<SphereCollider>()->attachedRigidBody(),
              nullptr);
}

TEST_F(PhysicsComponents, ChangingTheTriggerFlagTakesEffectAtTheNextStep) {
    LoadSceneText(kBoxAndBall);
    Find("Ball")->transform().SetPosition({0, 0, 0});
    // The flag is a plain field, and the test writes it without telling the physics anything; the
    // following step has to notice the new value.
    Find("Box")->GetComponent<BoxCollider>()->isTrigger = false;
    Step();
    Strings contacts = TakeJournal();
    // This test doesn't fix which side hears a contact first, so the entries are sorted before
    // comparing.
    std::sort(contacts.begin(), contacts.end());
    EXPECT_EQ(contacts, (Strings{"Ball.contact:Box", "Box.contact:Ball"}));
    Find("Box")->GetComponent<BoxCollider>()->isTrigger = true;
    Step();
    // After the flag changes back, the pair starts afresh as a trigger pair: both sides hear an
    // enter, with no stay and no leftover from the contact.
    EXPECT_EQ(TakeJournal(), (Strings{"Box.enter:Ball", "Ball.enter:Box"}));
}

TEST_F(PhysicsComponents, BodyVelocityIsMeasuredUnlessSet) {
    LoadSceneText(R"({"objects": [{"name": "Diver", "components": [{"type": "RigidBody"}]}]})");
    RigidBody* body = Find("Diver")->GetComponent<RigidBody>();
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // The object is moved by its transform alone, 0.05 units per frame of 1/60 s, from which
        // the body should work out 3 units per second.
        Find("Diver")->transform().SetPosition({3.0f * dt * frame, 0, 0});
        Frames(1, dt);
    }
    EXPECT_NEAR(body->velocity().x, 3.0f, 0.01f);
    EXPECT_NEAR(body->velocity().z, 0.0f, 1e-4f);

    // The movement carries on at the same rate while a different velocity is set each frame. The
    // exact comparison below shows that the set value wins, with nothing of the measured 3 on x
    // mixed in.
    for (int frame = 30; frame < 40; ++frame) {
        Find("Diver")->transform().SetPosition({3.0f * dt * frame, 0, 0});
        body->SetVelocity({0, 0, 7});
        Frames(1, dt);
    }
    EXPECT_EQ(body->velocity(), vec3(0, 0, 7));
}

class Layers : public PhysicsComponents {
protected:
    // Everything is lined up along +z from the origin: trigger bubble at 3, wall at 5, near fish
    // at 10 and far fish at 15. One ray down the axis can thus meet each of them, and the mask
    // decides which counts.
    void SetUp() override {
        LoadSceneText(R"({"objects": [
            {"name": "Wall", "layer": 2, "position": [0, 0, 5],
             "components": [{"type": "BoxCollider"}]},
            {"name": "Bubble", "layer": 13, "position": [0, 0, 3],
             "components": [{"type": "SphereCollider", "isTrigger": true}]},
            {"name": "NearFish", "layer": 13, "position": [0, 0, 10], "scale": [2, 2, 2],
             "components": [{"type": "BoxCollider"}]},
            {"name": "FarFish", "layer": 13, "position": [0, 0, 15],
             "components": [{"type": "SphereCollider"}]}
        ]})");
    }
};

TEST_F(Layers, RaycastHitsOnlyMaskedLayersAndReturnsTheNearestWithItsObject) {
    RaycastHit hit;
    // The wall stands in front of the fish but on another layer, so the ray must pass through it.
    // The query works straight after loading, without a step.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(kCreatureLayer), hit));
    EXPECT_EQ(hit.object, Find("NearFish"));
    EXPECT_EQ(hit.collider, Find("NearFish")->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f) << "the box is scaled to 2 units";
    EXPECT_NEAR(hit.point.z, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAllLayersMask, hit));
    EXPECT_EQ(hit.object, Find("Wall")) << "the trigger bubble is never hit";

    // The near face of the box is at z = 9, so a ray of length 8.5 ends short of it. Layer 5 has
    // no objects in this scene.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 8.5f, LayerBit(kCreatureLayer), hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(5), hit));
}

TEST_F(Layers, QueriesFollowObjectsAndTheirLayersAtTheNextStep) {
    // Four units sideways takes the box, which reaches one unit either side of its centre, clear
    // of the ray along x = 0. The wall then becomes the nearest creature-layer collider once the
    // step has picked up both changes.
    Find("NearFish")->transform().SetPosition({4, 0, 10});
    Find("Wall")->SetLayer(kCreatureLayer);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(kCreatureLayer), hit));
    EXPECT_EQ(hit.object, Find("Wall"));
    Find("Wall")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, LayerBit(kCreatureLayer), hit));
    EXPECT_EQ(hit.object, Find("FarFish")) << "a stopped collider leaves the world at once";
}

TEST_F(Layers, OverlapSphereListsSolidCollidersInTheMask) {
    std::vector<Collider*> found;
    // The sphere spans z from 2.5 to 5.5 and so overlaps the bubble as well as the wall, but
    // triggers are left out of the result.
    Physics::OverlapSphere({0, 0, 4}, 1.5f, kAllLayersMask, found);
    EXPECT_EQ(found, (std::vector<Collider*>{Find("Wall")->GetComponent<BoxCollider>()}));
    Physics::OverlapSphere({0, 0, 12}, 5, LayerBit(kCreatureLayer), found);
    // The list still held the wall from the first query, so a size of two also shows that a query
    // replaces the contents instead of appending.
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(PhysicsComponents, ResolveLeavesOutTheMoversOwnBody) {
    LoadSceneText(R"({"objects": [
        {"name": "Rock", "position": [0, 0, 2], "components": [{"type": "BoxCollider",
                                                               "size": [2, 2, 2]}]},
        {"name": "Diver", "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}],
         "children": [{"name": "Tank", "position": [0, 0, -0.3],
                       "components": [{"type": "SphereCollider"}]}]}
    ]})");
    const SceneObject* diver = Find("Diver");
    // The rock's near face is at z = 1 and the sphere reaches 0.5, so the position comes back
    // unchanged although the diver's own collider and its child's tank both overlap it.
    EXPECT_EQ(Physics::ResolveSphere({0, 0, 0}, 0.5f, kAllLayersMask, diver), vec3(0, 0, 0));
    const vec3 pushed = Physics::ResolveSphere({0, 0, 0.8f}, 0.5f, kAllLayersMask, diver);
    // From z = 0.8 the sphere reaches 1.3, which is 0.3 into the rock, so it is pushed back to
    // 0.5.
    EXPECT_NEAR(pushed.z, 0.5f, 1e-3f) << "out of the rock only";
    const vec3 selfPushed = Physics::ResolveSphere({0, 0, 0}, 0.5f, kAllLayersMask);
    EXPECT_GT(glm::length(selfPushed), 0.1f) << "without the mover named, its own colliders push";
}

TEST_F(PhysicsComponents, HeightfieldColliderMatchesTheSeabedMesh) {
    LoadSceneText(R"({"objects": [{"name": "Seabed", "position": [10, -20, 5],
                                   "scale": [0.5, 1.5, 0.75], "components": [
        {"type": "MeshRenderer", "mesh": "Seabed", "variant": 3},
        {"type": "HeightfieldCollider", "seed": 3}]}]})");
    // The reference mesh and height grid are built directly from the same seed as the scene's
    // collider, so the collider is compared with independent calls rather than with itself.
    terrain::SeabedParams params;
    params.seed = 3;
    const mesh::MeshData drawn = mesh::BuildSeabed(params);
    const terrain::SeabedHeights grid = terrain::MakeSeabedHeights(params);
    const Transform& t = Find("Seabed")->transform();
    const auto samples = static_cast<std::size_t>(grid.columns * grid.rows);
    // The loop below indexes the first positions of the mesh as grid samples. The mesh may hold
    // more vertices than that, but not fewer.
    ASSERT_GE(drawn.positions.size(), samples);

    // The drawn surface's sample vertices, and points inside its triangles.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<vec3> probes;
    // Takes every 97th sample. Samples are stored row by row, so the remainder by the column count
    // gives the column and the quotient gives the row.
    for (std::size_t k = 0; k < samples; k += 97) {
        const int column = static_cast<int>(k) % grid.columns;
        const int row = static_cast<int>(k) / grid.columns;
        ASSERT_EQ(drawn.positions[k], grid.SamplePosition(column, row)) << "a top vertex";
        probes.push_back(drawn.positions[k]);
    }
    for (int k = 0; k < 200; ++k) {
        // A grid of n columns spans n - 1 cells, which keeps the random points within the surface.
        // The cell size is two-dimensional, so its y component is the spacing along z.
        const float x = grid.origin.x + unit(random) * grid.cellSize.x * (grid.columns - 1);
        const float z = grid.origin.z + unit(random) * grid.cellSize.y * (grid.rows - 1);
        probes.emplace_back(x, grid.origin.y + grid.HeightAt(x, z), z);
    }
    for (const vec3& local : probes) {
        // Probes are in the seabed's local space. Taking them through the transform checks that
        // the collider applies the object's offset and its uneven scale as well.
        const vec3 world = t.TransformPoint(local);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(world + vec3(0, 50, 0), {0, -1, 0}, 100, kAllLayersMask, hit))
            << "over " << world.x << ", " << world.z;
        EXPECT_NEAR(hit.point.y, world.y, 2e-3f) << "at " << world.x << ", " << world.z;
        EXPECT_EQ(hit.object, Find("Seabed"));
    }
    // The sphere's centre is 2 units below the surface and its radius is 0.5, so it starts out
    // completely buried rather than just touching.
    const vec3 buried = t.TransformPoint(probes[3]) - vec3(0, 2, 0);
    const vec3 raised = Physics::ResolveSphere(buried, 0.5f, kAllLayersMask);
    RaycastHit ground;
    // Resolving may also move the sphere sideways, so the ground height is measured again beneath
    // the place where it ended up.
    ASSERT_TRUE(Physics::Raycast(raised + vec3(0, 50, 0), {0, -1, 0}, 100, kAllLayersMask, ground));
    EXPECT_GE(raised.y, ground.point.y) << "a sphere sunk into the seabed comes out on top";
}

// A thousand triggers drifting among bodies: every component's view of who is inside matches a
// brute-force overlap test after every step.
class InsideTracker : public Component {
public:
    // Built purely from enter and exit callbacks, so it is the component's own belief about who is
    // inside. It is keyed by object, which suits this test because each object has a single
    // collider.
    std::set<const SceneObject*> inside;
    std::set<const SceneObject*> heard;  // this step
    // Counts callbacks out of sequence: a second enter without an exit, or a stay or exit without
    // an enter. The test asserts that it is still zero after every step.
    int faults = 0;
    void OnTriggerEnter(Collider& other) override {
        if (!inside.insert(&other.object()).second) ++faults;
        heard.insert(&other.object());
    }
    void OnTriggerStay(Collider& other) override {
        if (inside.count(&other.object()) == 0) ++faults;
        heard.insert(&other.object());
    }
    void OnTriggerExit(Collider& other) override {
        if (inside.erase(&other.object()) == 0) ++faults;
    }
};

// The strings must match the "type" values in the scene texts. The definition sits here because
// registering needs the complete component classes, while the fixture above needs just the
// declaration.
void RegisterPhysicsTestTypes(TypeRegistry& types) {
    types.Register<PairRecorder>("PairRecorder");
    types.Register<ColliderSwitch>("ColliderSwitch");
    types.Register<InsideTracker>("InsideTracker");
}

TEST_F(PhysicsComponents, AThousandMovingTriggersDispatchLikeABruteForceCheck) {
    LoadSceneText(R"({"objects": []})");
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> coordinate(0.0f, 40.0f);
    std::uniform_real_distribution<float> drift(-0.3f, 0.3f);
    struct Mover {
        SceneObject* object;
        float radius;
    };
    std::vector<Mover> triggers;
    std::vector<Mover> bodies;
    auto make = [&](const std::string& name, bool trigger) {
        SceneObject* o = World::CreateObject(name);
        // The object stays inactive while its components are added and set up, so the collider
        // becomes active with its final trigger flag and radius.
        o->SetActive(false);
        o->transform().SetPosition(
            {coordinate(random), coordinate(random) * 0.1f, coordinate(random)});
        auto* sphere = o->AddComponent<SphereCollider>();
        sphere->isTrigger = trigger;
        sphere->radius = trigger ? 0.6f : 1.1f;
        if (trigger) {
            o->AddComponent<InsideTracker>();
        } else {
            o->AddComponent<RigidBody>();
        }
        o->SetActive(true);
        (trigger ? triggers : bodies).push_back({o, sphere->radius});
    };
    for (int k = 0; k < 1000; ++k) make("T" + std::to_string(k), true);
    for (int k = 0; k < 40; ++k) make("B" + std::to_string(k), false);
    // 1000 triggers and 40 bodies have one collider each, and all are counted without a step
    // having run.
    EXPECT_EQ(rt().physics().colliderCount(), 1040u);

    int pairsSeen = 0;
    for (int step = 0; step < 40; ++step) {
        for (auto* group : {&triggers, &bodies}) {
            for (Mover& m : *group) {
                const vec3 p = m.object->transform().position();
                m.object->transform().SetPosition(p + vec3(drift(random), 0, drift(random)));
            }
        }
        // The tracker doesn't clear this set itself. Left alone, an entry from an earlier step
        // could hide a missing stay.
        for (const Mover& t : triggers) t.object->GetComponent<InsideTracker>()->heard.clear();
        Step();
        for (const Mover& t : triggers) {
            const auto* tracker = t.object->GetComponent<InsideTracker>();
            ASSERT_EQ(tracker->faults, 0) << t.object->name();
            // An exit removes from one set and adds nothing to the other, so equality means each
            // pair still inside was reported in this very step, by an enter or a stay.
            ASSERT_EQ(tracker->heard, tracker->inside) << "every pair inside hears each step";
            for (const Mover& b : bodies) {
                // A negative gap means overlap. The radii sum to 1.7, so centres 1.5 apart give
                // -0.2 and the body must be in the tracker's set.
                const float gap = glm::distance(t.object->transform().position(),
                                                b.object->transform().position()) -
                                  (t.radius + b.radius);
                // When the spheres are within a thousandth of just touching, rounding may decide
                // either way, so such pairs are not judged.
                if (std::abs(gap) < 1e-3f) continue;
                EXPECT_EQ(tracker->inside.count(b.object) == 1, gap < 0)
                    << t.object->name() << " and " << b.object->name() << " at step " << step;
                pairsSeen += gap < 0 ? 1 : 0;
            }
        }
    }
    // Pairs are counted again at each step they overlap. Without this floor, a swarm with hardly
    // any overlaps would pass the comparisons trivially.
    EXPECT_GT(pairsSeen, 200) << "the swarm is dense enough to test something";
}

}  // namespace
}  // namespace deepreef::testing
