/*
 * Switches a camera between two looks as it crosses a height. Creation takes a snapshot of the
 * camera's fog and clear colours, late update detects a crossing, and the state setter stores the
 * flag before applying the look. The snapshot must come before the first switch, or the underwater
 * colours would be kept as the normal ones.
 */
#include "platform/kits/underwater_effect.h"

#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void UnderwaterEffect::OnCreate() {
    const Camera* camera = object().GetComponent<Camera>();
    if (camera == nullptr) {
        Log::Error(object().Path() +
                   ": UnderwaterEffect needs a Camera on its object; it stores the water state "
                   "but switches no look");
        return;
    }
    aboveWater_ = {camera->fogColor, camera->fogDensity, camera->clearColor};
}

void UnderwaterEffect::OnLateUpdate() {
    // A camera exactly at the water level counts as above it.
    const bool below = transform().position().y < waterLevel;
    if (below != underwater_) SetState(below);
}

// If the camera is still below the level, the next late update switches back and stores 1 again.
void UnderwaterEffect::ResetToAboveWater() {
    SetState(false);
}

void UnderwaterEffect::SetState(bool underwater) {
    underwater_ = underwater;
    context().Get<PrefsStore>().SetInt(storeKey, underwater ? 1 : 0);
    ApplyLook();
}

void UnderwaterEffect::ApplyLook() {
    Camera* camera = object().GetComponent<Camera>();
    if (camera == nullptr) return;
    camera->underwater = underwater_;
    camera->fogColor = underwater_ ? underwaterFogColor : aboveWater_.fogColor;
    camera->fogDensity = underwater_ ? underwaterFogDensity : aboveWater_.fogDensity;
    // The background takes the fog colour too, so that distant fogged objects blend into it.
    camera->clearColor = underwater_ ? underwaterFogColor : aboveWater_.clearColor;
}

void UnderwaterEffect::Reflect(TypeBuilder<UnderwaterEffect>& t) {
    t.field("waterLevel", &UnderwaterEffect::waterLevel);
    t.field("storeKey", &UnderwaterEffect::storeKey);
    t.field("underwaterFogColor", &UnderwaterEffect::underwaterFogColor);
    t.field("underwaterFogDensity", &UnderwaterEffect::underwaterFogDensity);
    t.op("ResetToAboveWater", &UnderwaterEffect::ResetToAboveWater);
}

}  // namespace deepreef
