#include "treasure_hunt/camera_manager.h"

#include "platform/input/input_state.h"
#include "platform/kits/underwater_effect.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

void ShowCamera(Camera* camera, bool shown) {
    if (camera != nullptr) camera->object().SetActive(shown);
}

}  // namespace

void CameraManager::Reflect(TypeBuilder<CameraManager>& t) {
    t.field("primaryCamera", &CameraManager::primaryCamera);
    t.field("secondaryCamera", &CameraManager::secondaryCamera);
    t.field("playerController", &CameraManager::playerController);
    t.field("currentCameraInput", &CameraManager::currentCameraInput);
    t.field("activeCamera", &CameraManager::activeCamera);
}

void CameraManager::OnCreate() {
    activeCamera = primaryCamera;
}

void CameraManager::OnStart() {
    ShowCamera(primaryCamera.get(), false);
    ShowCamera(secondaryCamera.get(), true);
}

void CameraManager::OnUpdate() {
    if (Input::GetKeyDown(VirtualKey::SwitchCamera)) SwitchCamera();
}

void CameraManager::SwitchCamera() {
    const bool leavingPrimary = activeCamera == primaryCamera;
    Camera* leaving = (leavingPrimary ? primaryCamera : secondaryCamera).get();
    Camera* entering = (leavingPrimary ? secondaryCamera : primaryCamera).get();
    if (leaving != nullptr) {
        if (UnderwaterEffect* effect = leaving->object().GetComponent<UnderwaterEffect>()) {
            effect->ResetToAboveWater();
            effect->SetWaterLevel(kWaterLevelOutOfReach);
        }
    }
    ShowCamera(leaving, false);
    ShowCamera(entering, true);
    currentCameraInput = currentCameraInput == CameraInputType::FirstPersonCamera
                             ? CameraInputType::ThirdPersonCamera
                             : CameraInputType::FirstPersonCamera;
    activeCamera = entering;
}

}  // namespace deepreef
