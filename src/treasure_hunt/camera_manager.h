// CameraManager: switches the level between its two cameras and tells the diver's swimmer which
// camera and which steering style are in use, and that it may swim only while a level is being
// played (it is the swimmer's SteeringSource). At start the primary camera's object is switched
// off and the secondary's on, and the shown secondary is the active one. Each press of key V
// resets the leaving camera's underwater effect (which stores 0 under "CheckWater" and takes
// off the underwater look), shows the entering camera, flips currentCameraInput and makes the
// entering camera the active one; so every press changes the view. The entering camera's effect
// starts from above water too and finds its own state in its next late step: whichever camera
// is shown, under water it stores 1 (the air drains) and wears the underwater look.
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

    void OnStart() override;
    void OnUpdate() override;

    Camera* SteeringCamera() override { return activeCamera.get(); }
    bool ThirdPersonSteering() override {
        return currentCameraInput == CameraInputType::ThirdPersonCamera;
    }
    bool SwimmingAllowed() override;

    static void Reflect(TypeBuilder<CameraManager>& t);

private:
    void SwitchCamera();
};

}  // namespace deepreef
