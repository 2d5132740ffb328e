// The third-person swimmer: steering by the stick relative to its steering camera in both styles,
// climbing and sinking under the surface, staying out of rocks and the seabed, and the speed it
// hands to its body.
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/steering_source.h"
#include "platform/kits/swimmer_controller.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Stands in for the level's camera switcher.
class TestSteering : public Component, public SteeringSource {
public:
    // The defaults give the third-person style with swimming allowed, so a test sets a flag only
    // when it needs the other case.
    bool thirdPerson = true;
    bool swimming = true;
    // The camera is looked up on this component's own object, so a scene has to put a Camera
    // beside the TestSteering.
    Camera* SteeringCamera() override { return object().GetComponent<Camera>(); }
    bool ThirdPersonSteering() override { return thirdPerson; }
    bool SwimmingAllowed() override { return swimming; }
    static void Reflect(TypeBuilder<TestSteering>& t) {
        t.field("thirdPerson", &TestSteering::thirdPerson);
        t.field("swimming", &TestSteering::swimming);
    }
};

// One frame at 60 a second. Swim and Hold turn seconds into frames with the same 60, so the rates
// must change together.
constexpr float kDt = 1.0f / 60.0f;

class Swimmer : public RuntimeFixture {
protected:
    // The type is registered through the base fixture because Load names "TestSteering" in its
    // scene text.
    Swimmer()
        : RuntimeFixture(
              {[](TypeRegistry& types) { types.Register<TestSteering>("TestSteering"); }}) {}

    // A diver (a capsule lying along its forward axis) at 5 units deep, steered by the camera on
    // "Rig", with `extra` objects around it.
    void Load(const std::string& extra = "") {
        // The text stays open after the diver and is closed behind `extra`, so `extra` has to
        // begin with a comma. The surface is at maxHeight 0, 5 units above the diver's start.
        LoadSceneText(R"({"objects": [
            {"name": "Rig", "position": [0, -5, -8], "components": [
                {"type": "Camera"}, {"type": "TestSteering"}]},
            {"name": "Diver", "position": [0, -5, 0], "components": [
                {"type": "RigidBody"},
                {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": "Z"},
                {"type": "SwimmerController", "steeringSource": "Rig", "maxHeight": 0}]})" +
                      extra + "]}");
    }

    // Neither lookup is checked, so Load must have run before Diver or Rig is called.
    SceneObject& Diver() { return *World::Find("Diver"); }
    SceneObject& Rig() { return *World::Find("Rig"); }

    // Adding 0.5 rounds to whole frames, so 0.5 s gives 30. The stick is centred afterwards, but
    // no frame runs with it centred, so what a test reads next is the state after the last pushed
    // frame.
    void Swim(vec2 stick, float seconds) {
        rt().input().SetStick(InputSourceKind::Script, stick);
        Frames(static_cast<int>(seconds * 60.0f + 0.5f), kDt);
        rt().input().SetStick(InputSourceKind::Script, {0, 0});
    }

    // Only the key is released at the end. A stick set before the call stays pushed during it and
    // after it.
    void Hold(VirtualKey key, float seconds) {
        rt().input().SetHeld(key, InputSourceKind::Script, true);
        Frames(static_cast<int>(seconds * 60.0f + 0.5f), kDt);
        rt().input().SetHeld(key, InputSourceKind::Script, false);
    }
};

struct SteeringCase {
    const char* name;
    bool thirdPerson;
    float cameraYaw;
    vec2 stick;
    vec3 moved;      // after one second at the default cruising speed of 6
    float diverYaw;  // where the diver faces then
};

// GoogleTest finds this by argument-dependent lookup and shows the row's name in failures instead
// of its raw bytes.
void PrintTo(const SteeringCase& c, std::ostream* os) {
    *os << c.name;
}

// At camera yaw 90, ahead is +x and the camera's right is -z. In third person the diver also turns
// to face its movement, so moving along -z leaves it at yaw 180. In first person a full stick
// turns it 120 degrees in the second, and half a stick to the left turns it by -60, which is 300.
const SteeringCase kSteering[] = {
    {"ThirdPersonAhead", true, 0, {0, 1}, {0, 0, 6}, 0},
    {"ThirdPersonAlongTurnedCamera", true, 90, {0, 1}, {6, 0, 0}, 90},
    {"ThirdPersonCameraRight", true, 90, {1, 0}, {0, 0, -6}, 180},
    {"ThirdPersonCameraLeft", true, 0, {-1, 0}, {-6, 0, 0}, 270},
    {"FirstPersonIgnoresTheCameraYaw", false, 90, {0, 1}, {0, 0, 6}, 0},
    {"FirstPersonStickXTurns", false, 0, {1, 0}, {0, 0, 0}, 120},
    {"FirstPersonStickXTurnsLeft", false, 0, {-0.5f, 0}, {0, 0, 0}, 300},
};

class SwimmerSteering : public Swimmer, public ::testing::WithParamInterface<SteeringCase> {};

TEST_P(SwimmerSteering, StickMovesRelativeToTheSteeringCamera) {
    const SteeringCase& c = GetParam();
    Load();
    Rig().GetComponent<TestSteering>()->thirdPerson = c.thirdPerson;
    Rig().transform().SetEulerAngles({0, c.cameraYaw, 0});
    const vec3 start = Diver().transform().position();
    Swim(c.stick, 1.0f);
    const vec3 moved = Diver().transform().position() - start;
    EXPECT_NEAR(moved.x, c.moved.x, 1e-3f);
    EXPECT_NEAR(moved.y, c.moved.y, 1e-3f);
    EXPECT_NEAR(moved.z, c.moved.z, 1e-3f);
    // Headings are compared as a difference of angles, since the same heading can be written as
    // 300 or as -60.
    EXPECT_NEAR(DeltaAngle(Diver().transform().eulerAngles().y, c.diverYaw), 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(BothStyles, SwimmerSteering, ::testing::ValuesIn(kSteering),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Swimmer, FirstPersonMovesAlongWhereTheDiverFaces) {
    Load();
    // The camera stays at yaw 0 while the diver is turned to 90, so movement along x can come only
    // from the diver's own heading.
    Rig().GetComponent<TestSteering>()->thirdPerson = false;
    Diver().transform().SetEulerAngles({0, 90, 0});
    Swim({0, 0.5f}, 1.0f);
    EXPECT_NEAR(Diver().transform().position().x, 3, 1e-3f) << "half stick, half speed";
}

TEST_F(Swimmer, WithoutASteeringSourceItSteersByTheActiveCameraInThirdPerson) {
    Load();
    // The rig still carries its TestSteering, but an empty reference no longer leads to it. Half a
    // second at 6 along the camera's +x gives the 3 units.
    Diver().GetComponent<SwimmerController>()->steeringSource = ObjectRef();
    Rig().transform().SetEulerAngles({0, 90, 0});
    Swim({0, 1}, 0.5f);
    EXPECT_NEAR(Diver().transform().position().x, 3, 1e-3f);
}

// The vertical speed is 3: from -5 one second down reaches -8, and two seconds up reach -2. Two
// more would end at 4, so the last check holds only if the height is limited to 0.
TEST_F(Swimmer, ClimbsAndSinksButNeverAboveTheSurface) {
    Load();
    Hold(VirtualKey::Descend, 1.0f);
    EXPECT_NEAR(Diver().transform().position().y, -8, 1e-3f);
    Hold(VirtualKey::Ascend, 2.0f);
    EXPECT_NEAR(Diver().transform().position().y, -2, 1e-3f);
    Hold(VirtualKey::Ascend, 2.0f);
    EXPECT_FLOAT_EQ(Diver().transform().position().y, 0) << "the surface stops it";
}

TEST_F(Swimmer, HandsItsSpeedToItsBody) {
    Load();
    Swim({0, 1}, 0.5f);
    // Swim has centred the stick, so it is pushed again for one frame, and the velocity read below
    // belongs to a frame with input.
    rt().input().SetStick(InputSourceKind::Script, {0, 1});
    Frames(1, kDt);
    const vec3 velocity = Diver().GetComponent<RigidBody>()->velocity();
    EXPECT_NEAR(velocity.z, 6, 1e-3f);
    EXPECT_NEAR(velocity.x, 0, 1e-3f);
}

TEST_F(Swimmer, StaysAtRestWhileItsSourceAllowsNoSwimming) {
    Load();
    Swim({0, 1}, 0.5f);
    TestSteering& source = *Rig().GetComponent<TestSteering>();
    source.swimming = false;
    const vec3 stopped = Diver().transform().position();
    // Hold leaves this stick pushed. It must not move the diver while swimming is refused, and it
    // is what drives the diver again in the last 20 frames, where 6 units a second allow about 2
    // units.
    rt().input().SetStick(InputSourceKind::Script, {1, 1});
    Hold(VirtualKey::Descend, 1.0f);
    EXPECT_EQ(Diver().transform().position(), stopped);
    EXPECT_EQ(Diver().GetComponent<RigidBody>()->velocity(), vec3(0));
    source.swimming = true;
    Frames(20, kDt);
    EXPECT_GT(glm::distance(Diver().transform().position(), stopped), 1.0f) << "swims again";
}

TEST_F(Swimmer, CannotSwimIntoARock) {
    Load(R"(, {"name": "Rock", "position": [0, -5, 10],
               "components": [{"type": "BoxCollider", "size": [4, 4, 4]}]})");
    // The rock's near face is at z = 10 - 2 = 8. Three seconds unhindered would carry the diver to
    // 18, well past it.
    Swim({0, 1}, 3.0f);
    // The capsule's end point b lies on its axis, so the radius of 0.4 is added to reach the tip.
    const float nose = Diver().GetComponent<CapsuleCollider>()->WorldCapsule().b.z + 0.4f;
    EXPECT_LE(nose, 8.0f + 1e-3f) << "the capsule stops at the rock's face";
    EXPECT_GT(nose, 7.9f) << "and swims right up to it";
    EXPECT_LT(Diver().GetComponent<RigidBody>()->velocity().z, 0.1f) << "standing still there";
}

TEST_F(Swimmer, CannotSinkIntoTheSeabed) {
    Load(R"(, {"name": "Seabed", "position": [0, -12, 0],
               "components": [{"type": "HeightfieldCollider", "seed": 2}]})");
    // Eight seconds at 3 would sink the diver 24 units, so there is ample time to reach ground
    // near -12.
    Hold(VirtualKey::Descend, 8.0f);
    const vec3 diver = Diver().transform().position();
    RaycastHit ground;
    ASSERT_TRUE(Physics::Raycast(diver, {0, -1, 0}, 50, kAllLayersMask, ground));
    // The ray starts inside the diver's own capsule, so the hit is checked to be the seabed before
    // its height is used.
    EXPECT_EQ(ground.object, World::Find("Seabed"));
    // The capsule lies along z, so its underside is one radius, 0.4, below the centre.
    EXPECT_GE(diver.y - 0.4f, ground.point.y - 1e-3f) << "the capsule rests on the ground";
    EXPECT_LT(diver.y - 0.4f, ground.point.y + 0.05f) << "and got all the way down";
}

}  // namespace
}  // namespace deepreef::testing
