// CameraManager: switches the level between its two cameras and tells the diver's swimmer which
// camera and which steering style are in use (it is the swimmer's SteeringSource). At creation
// the primary camera is the active one; at start the primary camera's object is switched off and
// the secondary's on, so the secondary is shown while the primary is still the active one. Each
// press of key V resets the leaving camera's underwater effect (which stores 0 under
// "CheckWater") and moves its water level to -999 for good, shows the entering camera, flips
// currentCameraInput and makes the entering camera the active one. The first press therefore
// keeps the secondary shown; every later one swaps the shown camera.
#pragma once

#include "platform/kits/steering_source.h"
#include "platform/kits/swimmer_controller.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "treasure_hunt/camera_input_type.h"

namespace deepreef {

class CameraManager : public Component, public SteeringSource {
public:
    Ref<Camera> primaryCamera;
    Ref<Camera> secondaryCamera;
    Ref<SwimmerController> playerController;  // kept with the scene; not used here
    CameraInputType currentCameraInput = CameraInputType::FirstPersonCamera;
    Ref<Camera> activeCamera;

    // Where a left camera's water level goes, so that it stays above water from then on.
    static constexpr float kWaterLevelOutOfReach = -999;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    Camera* SteeringCamera() override { return activeCamera.get(); }
    bool ThirdPersonSteering() override {
        return currentCameraInput == CameraInputType::ThirdPersonCamera;
    }

    static void Reflect(TypeBuilder<CameraManager>& t);

private:
    void SwitchCamera();
};

}  // namespace deepreef
