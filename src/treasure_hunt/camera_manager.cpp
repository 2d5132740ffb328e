#include "treasure_hunt/camera_manager.h"

#include "core/play_state.h"
#include "platform/input/input_state.h"
#include "platform/kits/underwater_effect.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

void ShowCamera(Camera* camera, bool shown) {
    if (camera != nullptr) camera->object().SetActive(shown);
}

void ResetUnderwater(Camera* camera) {
    if (camera == nullptr) return;
    if (UnderwaterEffect* effect = camera->object().GetComponent<UnderwaterEffect>()) {
        effect->ResetToAboveWater();
    }
}

}  // namespace

void CameraManager::Reflect(TypeBuilder<CameraManager>& t) {
    t.field("primaryCamera", &CameraManager::primaryCamera);
    t.field("secondaryCamera", &CameraManager::secondaryCamera);
    t.field("playerController", &CameraManager::playerController);
    t.field("currentCameraInput", &CameraManager::currentCameraInput);
    t.field("activeCamera", &CameraManager::activeCamera);
}

// The swimmer steers by the camera on screen from the first frame, so the first press of V
// shows the other one.
void CameraManager::OnStart() {
    ShowCamera(primaryCamera.get(), false);
    ShowCamera(secondaryCamera.get(), true);
    activeCamera = secondaryCamera;
}

bool CameraManager::SwimmingAllowed() {
    return PlayState::GameStart;
}

void CameraManager::OnUpdate() {
    if (Input::GetKeyDown(VirtualKey::SwitchCamera)) SwitchCamera();
}

void CameraManager::SwitchCamera() {
    const bool leavingPrimary = activeCamera == primaryCamera;
    Camera* leaving = (leavingPrimary ? primaryCamera : secondaryCamera).get();
    Camera* entering = (leavingPrimary ? secondaryCamera : primaryCamera).get();
    // Both effects keep their water level: the hidden one does not run, and the shown one
    // stores its own state again from its next late step.
    ResetUnderwater(leaving);
    ResetUnderwater(entering);
    ShowCamera(leaving, false);
    ShowCamera(entering, true);
    currentCameraInput = currentCameraInput == CameraInputType::FirstPersonCamera
                             ? CameraInputType::ThirdPersonCamera
                             : CameraInputType::FirstPersonCamera;
    activeCamera = entering;
}

}  // namespace deepreef
