// The level's cameras: the follow camera's viewpoint cycle and its line of sight, the speed
// camera's distance, and the camera switch with its underwater reset and steering style.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/kits/underwater_effect.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "treasure_hunt/camera_manager.h"
#include "treasure_hunt/my_camera_script.h"
#include "treasure_hunt/treasure_fixture.h"
#include "treasure_hunt/vehicle_camera.h"

namespace deepreef::testing {
namespace {

// Gives the angle between two orientations in degrees. The dot product of unit quaternions is the
// cosine of half that angle, hence the doubling: a dot of 0.5 gives 60 degrees, so 120. The abs
// treats q and -q as the one rotation they both describe, and the min keeps a dot rounded slightly
// above 1 from turning acos into NaN.
float DegreesBetween(quat a, quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class TreasureViews : public ::testing::Test {
protected:
    // Members are constructed before this body runs, so run already exists here although it is
    // declared last.
    TreasureViews() { run.Play(); }
    VehicleCamera& follow() { return *run.h.Find("MyMianCamera")->GetComponent<VehicleCamera>(); }
    Transform& rig() { return run.h.Find("MyMianCamera")->transform(); }
    TreasureRun run{{.level = 1, .diver = 3}};
};

TEST_F(TreasureViews, FivePressesOfTheViewKeyCycleThroughTheFourViewpoints) {
    ASSERT_EQ(follow().cameraSwitchView.size(), 4u);
    // Diver 3 rather than the first, so a target stuck on entry 0 of the list would show up.
    EXPECT_EQ(follow().target.get(), run.controller().MyPlayer[3].get());
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        run.h.Do("key L");
        seen.push_back(follow().Switch);
        // Switch 0 means following the diver, which has no viewpoint object to compare with; 1 to
        // 4 map to Cam1 to Cam4.
        if (follow().Switch > 0) {
            const SceneObject* view = run.h.Find("Cam" + std::to_string(follow().Switch));
            EXPECT_TRUE(ApproximatelyEqual(rig().position(), view->transform().position()))
                << "the position jumps to viewpoint " << follow().Switch;
        }
    }
    // The fifth press wraps from the last view back to following.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(TreasureViews, AtAViewpointTheRotationEasesIn) {
    run.h.Do("key L");
    const quat view = run.h.Find("Cam1")->transform().rotation();
    float gap = DegreesBetween(rig().rotation(), view);
    // Without a clear gap straight after the press, the shrinking checked below would prove
    // nothing, and a rotation that jumped would pass.
    EXPECT_GT(gap, 1.0f);
    for (int frame = 0; frame < 5; ++frame) {
        run.h.Frames(1);
        const float now = DegreesBetween(rig().rotation(), view);
        // Strictly smaller after each frame, so a stalled or overshooting turn fails here.
        EXPECT_LT(now, gap);
        gap = now;
    }
    run.h.Seconds(3);
    EXPECT_LT(DegreesBetween(rig().rotation(), view), 0.5f);
}

TEST_F(TreasureViews, TheFollowCameraTrailsTheDiverAtItsDistance) {
    run.h.Do("place " + run.Diver() + " 10 -8 30");
    run.h.Seconds(2);
    // The camera hangs from a point `height` above the diver's origin, so distances are measured
    // from there and not from the diver.
    const vec3 pivot =
        run.h.Find(run.Diver())->transform().position() + vec3(0, follow().height, 0);
    EXPECT_NEAR(glm::distance(rig().position(), pivot), follow().distance, 1e-3f);
    const vec3 behind = glm::normalize(rig().position() - pivot);
    // Two unit vectors with a dot product of 1 point the same way: the rig's own back direction
    // runs from the pivot to the camera, so the camera faces the pivot. The tolerance allows a
    // little under one degree.
    EXPECT_NEAR(glm::dot(behind, rig().rotation() * kBack), 1.0f, 1e-4f);
}

// Hand-made: a diver facing +z, the follow camera behind it, a wall on layer 9 at z = -3.
class TreasureLineOfSight : public RuntimeFixture {
protected:
    // The mask is pasted into the scene text as a decimal number, so 1 << 9 arrives as 512. The
    // wall is 0.5 thick around z = -3 and so fills -3.25 to -2.75, between the diver and the
    // camera's resting place at z = -5.
    void Load(int mask) {
        LoadSceneText(R"({"objects": [
          {"name": "Diver"},
          {"name": "Cam1"}, {"name": "Cam2"}, {"name": "Cam3"}, {"name": "Cam4"},
          {"name": "Rig", "components": [{"type": "VehicleCamera", "MyPlayer": ["Diver"],
             "distance": 5, "height": 1, "Angle": 0, "smooth": 0.01,
             "lineOfSightMask": )" +
                      std::to_string(mask) + R"(}]},
          {"name": "Wall", "layer": 9, "position": [0, 1, -3],
           "components": [{"type": "BoxCollider", "size": [10, 10, 0.5]}]}
        ]})");
        // Several frames, so that the checks read a camera that has come to rest.
        Frames(10);
    }
    vec3 camera() { return World::Find("Rig")->transform().position(); }
};

TEST_F(TreasureLineOfSight, WithNoMaskedLayersTheCameraKeepsItsFullDistance) {
    Load(0);
    // One unit up for the height and five behind for the distance; the wall stands in between but
    // is on no masked layer.
    EXPECT_TRUE(ApproximatelyEqual(camera(), {0, 1, -5}));
}

TEST_F(TreasureLineOfSight, AnObstacleOnAMaskedLayerPullsTheCameraInFrontOfIt) {
    Load(1 << 9);
    // The camera stops at the wall face nearer the diver: -3 + 0.25 = -2.75. Its height stays at 1
    // because it is drawn in along a level line.
    EXPECT_NEAR(camera().z, -2.75f, 1e-3f);
    EXPECT_NEAR(camera().y, 1.0f, 1e-3f);
}

TEST_F(TreasureLineOfSight, AnObstacleOnAnotherLayerDoesNotBlock) {
    // The mask is not zero but lacks bit 9, which shows that the wall's layer decides, not merely
    // whether a mask is set.
    Load(1 << 4);
    EXPECT_TRUE(ApproximatelyEqual(camera(), {0, 1, -5}));
}

// Hand-made: the follow camera with its four viewpoints and a Switch the content sets.
class TreasureViewStep : public RuntimeFixture {
protected:
    VehicleCamera& Load(long long stored) {
        LoadSceneText(R"({"objects": [
          {"name": "Diver"},
          {"name": "Cam1"}, {"name": "Cam2"}, {"name": "Cam3"}, {"name": "Cam4"},
          {"name": "Rig", "components": [{"type": "VehicleCamera", "MyPlayer": ["Diver"],
             "Switch": )" +
                      std::to_string(stored) +
                      R"(}]}
        ]})");
        // One frame lets the component start, so callers see Switch as it stands after the stored
        // value was checked.
        Frames(1);
        return *World::Find("Rig")->GetComponent<VehicleCamera>();
    }
    std::size_t SwitchErrors() const {
        return static_cast<std::size_t>(
            std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& line) {
                // Matches level and message together, so unrelated errors in the log do not
                // disturb the count.
                return line.level == LogLevel::Error &&
                       line.text.find("VehicleCamera.Switch is") != std::string::npos;
            }));
    }
    LogCapture log;
};

// A Switch that names no view is one error and counts as following; the step from it is well
// defined (the largest int included) and lands on viewpoint 1. Sane values step as before.
TEST_F(TreasureViewStep, AStoredSwitchOutsideTheViewsIsOneErrorAndFollows) {
    struct Case {
        long long stored;
        int afterStart;
        int afterPress;
        bool error;
    };
    // The rows sit on the edges: 4 is the last real view and wraps to 0 without an error, while 5
    // and -1 are the nearest values outside. The last two are the limits of int.
    for (const Case& c : std::vector<Case>{{0, 0, 1, false},
                                           {3, 3, 4, false},
                                           {4, 4, 0, false},
                                           {5, 0, 1, true},
                                           {-1, 0, 1, true},
                                           {2147483647, 0, 1, true},
                                           {-2147483648LL, 0, 1, true}}) {
        // Errors from the previous row would otherwise be added to this one's count.
        log.Clear();
        VehicleCamera& camera = Load(c.stored);
        EXPECT_EQ(camera.Switch, c.afterStart) << c.stored;
        camera.CameraBtnFunction();
        EXPECT_EQ(camera.Switch, c.afterPress) << c.stored;
        // Counted after both the start and the press, so the step must not report the same bad
        // value a second time.
        EXPECT_EQ(SwitchErrors(), c.error ? 1u : 0u) << c.stored;
    }
}

// Set out of range while the scene runs, the next step is well defined and logs once.
TEST_F(TreasureViewStep, AStepFromTheLargestSwitchDoesNotOverflow) {
    VehicleCamera& camera = Load(0);
    // Written after the scene has started, so the step itself has to deal with it. Adding 1 to
    // this value would be signed overflow, which is undefined; it counts as 0 instead and steps to
    // 1.
    camera.Switch = std::numeric_limits<int>::max();
    camera.CameraBtnFunction();
    EXPECT_EQ(camera.Switch, 1);
    camera.CameraBtnFunction();
    EXPECT_EQ(camera.Switch, 2);
    // The second step starts from 1, a real view, and adds no error.
    EXPECT_EQ(SwitchErrors(), 1u);
}

// Hand-made: a moving body and the speed camera behind it.
class TreasureSpeedCamera : public RuntimeFixture {
protected:
    // Runs no frame, so a test can look at the script's state before its first update.
    void Load(float multiplier) {
        LoadSceneText(R"({"objects": [
          {"name": "Body", "position": [0, -4, 0], "components": [{"type": "RigidBody"}]},
          {"name": "Chase", "position": [0, 10, -30], "components": [{"type": "MyCameraScript",
             "target": "Body", "parentRigidbody": "Body", "distance": 20, "height": 5,
             "heightDamping": 2, "lookAtHeight": 1, "distanceMultiplier": )" +
                      std::to_string(multiplier) + R"(}]}
        ]})");
    }
    // Runs frames with the body swimming along +z at `speed`.
    void Swim(float speed, int frames) {
        SceneObject* body = World::Find("Body");
        for (int i = 0; i < frames; ++i) {
            // One frame's travel at 60 frames a second: speed 30 moves the body 0.5. The velocity
            // is set as well, and both come before the frame so that the camera's update sees them
            // together.
            body->transform().SetPosition(body->transform().position() + vec3(0, 0, speed / 60));
            body->GetComponent<RigidBody>()->SetVelocity({0, 0, speed});
            Frames(1);
        }
    }
    // Leaves height out, since the camera eases vertically on its own terms.
    float horizontalGap() {
        const vec3 d = World::Find("Chase")->transform().position() -
                       World::Find("Body")->transform().position();
        return std::hypot(d.x, d.z);
    }
    MyCameraScript& chase() { return *World::Find("Chase")->GetComponent<MyCameraScript>(); }
};

TEST_F(TreasureSpeedCamera, WithNoMultiplierTheDistanceIgnoresTheSpeed) {
    Load(0);
    for (const float speed : {0.0f, 6.0f, 30.0f}) {
        Swim(speed, 120);
        EXPECT_NEAR(horizontalGap(), 20.0f, 1e-2f) << "speed " << speed;
    }
}

TEST_F(TreasureSpeedCamera, TheDistanceGrowsWithTheBodysSpeed) {
    Load(0.5f);
    Swim(10, 240);
    // 20 plus 0.5 times the speed of 10. Four seconds of swimming give the distance time to
    // settle.
    EXPECT_NEAR(chase().usedDistance, 25.0f, 1e-2f);
    EXPECT_NEAR(horizontalGap(), 25.0f, 0.1f);
}

TEST_F(TreasureSpeedCamera, EasesToItsHeightAndLooksAtTheRaisedTarget) {
    Load(0);
    EXPECT_EQ(chase().lookAtVector, vec3(0, 1, 0));
    Frames(1);
    const float firstStep = World::Find("Chase")->transform().position().y;
    // After one frame the camera must be under way but not there: below its starting 10 and above
    // its goal of 1.
    EXPECT_LT(firstStep, 10.0f);
    EXPECT_GT(firstStep, 1.0f);
    Swim(0, 600);
    const Transform& camera = World::Find("Chase")->transform();
    EXPECT_NEAR(camera.position().y, 1.0f, 1e-2f);  // the body's -4 plus 5
    // The look-at point is the body's y of -4 raised by lookAtHeight 1. Swimming at speed 0 has
    // left the body at x and z 0.
    const vec3 look = glm::normalize(vec3(0, -3, 0) - camera.position());
    EXPECT_NEAR(glm::dot(camera.forward(), look), 1.0f, 1e-4f);
}

class TreasureCameraSwitch : public ::testing::Test {
protected:
    TreasureCameraSwitch() { run.Play(); }
    CameraManager& manager() { return *run.h.Find("CameraSwitch")->GetComponent<CameraManager>(); }
    // Takes parents into account, so a camera under a switched-off object counts as hidden.
    bool shown(const Ref<Camera>& camera) { return camera->object().activeInHierarchy(); }
    UnderwaterEffect& effect(const Ref<Camera>& camera) {
        return *camera->object().GetComponent<UnderwaterEffect>();
    }
    TreasureRun run{{.level = 1}};
};

TEST_F(TreasureCameraSwitch, StartsShowingAndSteeringByTheSecondary) {
    CameraManager& m = manager();
    EXPECT_FALSE(shown(m.primaryCamera));
    EXPECT_TRUE(shown(m.secondaryCamera));
    EXPECT_EQ(m.activeCamera, m.secondaryCamera);
    EXPECT_EQ(m.SteeringCamera(), m.secondaryCamera.get());
    EXPECT_TRUE(m.ThirdPersonSteering());
    EXPECT_EQ(Camera::Active(), m.secondaryCamera.get());
}

TEST_F(TreasureCameraSwitch, EachPressSwapsTheShownCameraAndFlipsTheSteering) {
    CameraManager& m = manager();
    // The secondary must be under water first; otherwise the reset checked after the press would
    // have nothing to clear.
    run.Dive();
    ASSERT_EQ(run.h.Store("CheckWater"), 1);
    ASSERT_TRUE(effect(m.secondaryCamera).isUnderwater());
    // Kept to show that leaving a camera clears its underwater state but not its configured level.
    // Both cameras are compared with this one value after each has been left once.
    const float waterLevel = effect(m.primaryCamera).waterLevel;

    run.h.Do("key V");  // the shown secondary is left
    EXPECT_FALSE(shown(m.secondaryCamera));
    EXPECT_TRUE(shown(m.primaryCamera));
    EXPECT_FALSE(effect(m.secondaryCamera).isUnderwater()) << "reset as it leaves";
    EXPECT_FALSE(m.secondaryCamera->underwater) << "and its look with it";
    EXPECT_EQ(m.currentCameraInput, CameraInputType::FirstPersonCamera);
    EXPECT_FALSE(m.ThirdPersonSteering());
    EXPECT_EQ(m.activeCamera, m.primaryCamera);
    EXPECT_EQ(Camera::Active(), m.primaryCamera.get());

    run.h.Do("key V");
    EXPECT_TRUE(shown(m.secondaryCamera));
    EXPECT_FALSE(shown(m.primaryCamera));
    EXPECT_EQ(m.currentCameraInput, CameraInputType::ThirdPersonCamera);
    EXPECT_EQ(m.activeCamera, m.secondaryCamera);
    EXPECT_EQ(effect(m.primaryCamera).waterLevel, waterLevel) << "water levels are kept";
    EXPECT_EQ(effect(m.secondaryCamera).waterLevel, waterLevel);
}

// The entering camera finds its own state within a frame: under water it stores 1 again and the
// air goes on draining; back at the surface it stores 0.
TEST_F(TreasureCameraSwitch, TheShownCameraStoresItsOwnWaterState) {
    CameraManager& m = manager();
    run.Dive();
    // Four presses bring each camera in twice and end on the secondary, where the test began.
    for (int press = 1; press <= 4; ++press) {
        run.h.Do("key V");
        run.h.Frames(1);
        EXPECT_EQ(run.h.Store("CheckWater"), 1) << "press " << press;
        EXPECT_TRUE(effect(m.activeCamera).isUnderwater()) << "press " << press;
        EXPECT_TRUE(m.activeCamera->underwater) << "press " << press;
    }
    run.Surface();
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    // The fifth press happens at the surface, so the primary enters dry and has to notice the dive
    // by itself.
    run.h.Do("key V");
    run.Dive();
    EXPECT_EQ(run.h.Store("CheckWater"), 1) << "the newly shown camera went under";
}

}  // namespace
}  // namespace deepreef::testing
