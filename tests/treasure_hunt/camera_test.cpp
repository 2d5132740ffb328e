// The level's cameras: the follow camera's viewpoint cycle and its line of sight, the speed
// camera's distance, and the camera switch with its underwater reset and steering style.
#include <algorithm>
#include <cmath>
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

float DegreesBetween(quat a, quat b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class TreasureViews : public ::testing::Test {
protected:
    TreasureViews() { run.Play(); }
    VehicleCamera& follow() { return *run.h.Find("MyMianCamera")->GetComponent<VehicleCamera>(); }
    Transform& rig() { return run.h.Find("MyMianCamera")->transform(); }
    TreasureRun run{{.level = 1, .diver = 3}};
};

TEST_F(TreasureViews, FivePressesOfTheViewKeyCycleThroughTheFourViewpoints) {
    ASSERT_EQ(follow().cameraSwitchView.size(), 4u);
    EXPECT_EQ(follow().target.get(), run.controller().MyPlayer[3].get());
    std::vector<int> seen;
    for (int press = 0; press < 5; ++press) {
        run.h.Do("key L");
        seen.push_back(follow().Switch);
        if (follow().Switch > 0) {
            const SceneObject* view = run.h.Find("Cam" + std::to_string(follow().Switch));
            EXPECT_TRUE(ApproximatelyEqual(rig().position(), view->transform().position()))
                << "the position jumps to viewpoint " << follow().Switch;
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(TreasureViews, AtAViewpointTheRotationEasesIn) {
    run.h.Do("key L");
    const quat view = run.h.Find("Cam1")->transform().rotation();
    float gap = DegreesBetween(rig().rotation(), view);
    EXPECT_GT(gap, 1.0f);
    for (int frame = 0; frame < 5; ++frame) {
        run.h.Frames(1);
        const float now = DegreesBetween(rig().rotation(), view);
        EXPECT_LT(now, gap);
        gap = now;
    }
    run.h.Seconds(3);
    EXPECT_LT(DegreesBetween(rig().rotation(), view), 0.5f);
}

TEST_F(TreasureViews, TheFollowCameraTrailsTheDiverAtItsDistance) {
    run.h.Do("place " + run.Diver() + " 10 -8 30");
    run.h.Seconds(2);
    const vec3 pivot =
        run.h.Find(run.Diver())->transform().position() + vec3(0, follow().height, 0);
    EXPECT_NEAR(glm::distance(rig().position(), pivot), follow().distance, 1e-3f);
    const vec3 behind = glm::normalize(rig().position() - pivot);
    EXPECT_NEAR(glm::dot(behind, rig().rotation() * kBack), 1.0f, 1e-4f);
}

// Hand-made: a diver facing +z, the follow camera behind it, a wall on layer 9 at z = -3.
class TreasureLineOfSight : public RuntimeFixture {
protected:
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
        Frames(10);
    }
    vec3 camera() { return World::Find("Rig")->transform().position(); }
};

TEST_F(TreasureLineOfSight, WithNoMaskedLayersTheCameraKeepsItsFullDistance) {
    Load(0);
    EXPECT_TRUE(ApproximatelyEqual(camera(), {0, 1, -5}));
}

TEST_F(TreasureLineOfSight, AnObstacleOnAMaskedLayerPullsTheCameraInFrontOfIt) {
    Load(1 << 9);
    EXPECT_NEAR(camera().z, -2.75f, 1e-3f);
    EXPECT_NEAR(camera().y, 1.0f, 1e-3f);
}

TEST_F(TreasureLineOfSight, AnObstacleOnAnotherLayerDoesNotBlock) {
    Load(1 << 4);
    EXPECT_TRUE(ApproximatelyEqual(camera(), {0, 1, -5}));
}

// Hand-made: a moving body and the speed camera behind it.
class TreasureSpeedCamera : public RuntimeFixture {
protected:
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
            body->transform().SetPosition(body->transform().position() + vec3(0, 0, speed / 60));
            body->GetComponent<RigidBody>()->SetVelocity({0, 0, speed});
            Frames(1);
        }
    }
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
    EXPECT_NEAR(chase().usedDistance, 25.0f, 1e-2f);
    EXPECT_NEAR(horizontalGap(), 25.0f, 0.1f);
}

TEST_F(TreasureSpeedCamera, EasesToItsHeightAndLooksAtTheRaisedTarget) {
    Load(0);
    EXPECT_EQ(chase().lookAtVector, vec3(0, 1, 0));
    Frames(1);
    const float firstStep = World::Find("Chase")->transform().position().y;
    EXPECT_LT(firstStep, 10.0f);
    EXPECT_GT(firstStep, 1.0f);
    Swim(0, 600);
    const Transform& camera = World::Find("Chase")->transform();
    EXPECT_NEAR(camera.position().y, 1.0f, 1e-2f);  // the body's -4 plus 5
    const vec3 look = glm::normalize(vec3(0, -3, 0) - camera.position());
    EXPECT_NEAR(glm::dot(camera.forward(), look), 1.0f, 1e-4f);
}

class TreasureCameraSwitch : public ::testing::Test {
protected:
    TreasureCameraSwitch() { run.Play(); }
    CameraManager& manager() { return *run.h.Find("CameraSwitch")->GetComponent<CameraManager>(); }
    bool shown(const Ref<Camera>& camera) { return camera->object().activeInHierarchy(); }
    UnderwaterEffect& effect(const Ref<Camera>& camera) {
        return *camera->object().GetComponent<UnderwaterEffect>();
    }
    TreasureRun run{{.level = 1}};
};

TEST_F(TreasureCameraSwitch, StartsShowingTheSecondaryWhileSteeringByThePrimary) {
    CameraManager& m = manager();
    EXPECT_FALSE(shown(m.primaryCamera));
    EXPECT_TRUE(shown(m.secondaryCamera));
    EXPECT_EQ(m.activeCamera, m.primaryCamera);
    EXPECT_EQ(m.SteeringCamera(), m.primaryCamera.get());
    EXPECT_TRUE(m.ThirdPersonSteering());
    EXPECT_EQ(Camera::Active(), m.secondaryCamera.get());
}

TEST_F(TreasureCameraSwitch, EachPressResetsTheLeftCameraAndFlipsTheSteering) {
    CameraManager& m = manager();
    run.Dive();
    ASSERT_EQ(run.h.Store("CheckWater"), 1);
    ASSERT_TRUE(effect(m.secondaryCamera).isUnderwater());

    // First press: the primary, already hidden, is the one left.
    run.h.Do("key V");
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_EQ(effect(m.primaryCamera).waterLevel, -999);
    EXPECT_FALSE(shown(m.primaryCamera));
    EXPECT_TRUE(shown(m.secondaryCamera));
    EXPECT_EQ(m.currentCameraInput, CameraInputType::FirstPersonCamera);
    EXPECT_FALSE(m.ThirdPersonSteering());
    EXPECT_EQ(m.activeCamera, m.secondaryCamera);
    // The shown camera is still under water but does not store it again: the air stops draining.
    const float air = run.controller().FuelValues;
    run.h.Frames(30);
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_EQ(run.controller().FuelValues, air);

    // Second press: the secondary is left, the primary shown.
    run.h.Do("key V");
    EXPECT_TRUE(shown(m.primaryCamera));
    EXPECT_FALSE(shown(m.secondaryCamera));
    EXPECT_EQ(effect(m.secondaryCamera).waterLevel, -999);
    EXPECT_FALSE(effect(m.secondaryCamera).isUnderwater());
    EXPECT_EQ(m.currentCameraInput, CameraInputType::ThirdPersonCamera);
    EXPECT_EQ(m.activeCamera, m.primaryCamera);
    EXPECT_EQ(Camera::Active(), m.primaryCamera.get());
}

TEST_F(TreasureCameraSwitch, ANewlyShownCameraGoingUnderStoresItAgain) {
    CameraManager& m = manager();
    run.h.Do("key V");  // the primary left while above water: its level is now out of reach
    run.Dive();
    EXPECT_EQ(run.h.Store("CheckWater"), 1) << "the shown secondary went under";
    EXPECT_TRUE(effect(m.secondaryCamera).isUnderwater());
}

}  // namespace
}  // namespace deepreef::testing
