#include "platform/animation/animated.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace deepreef {

void Animated::OnEnable() {
    context().Get<AnimationRoster>().Add(*this);
}

void Animated::OnDisable() {
    context().Get<AnimationRoster>().Remove(*this);
}

void AnimationRoster::Remove(const Animated& component) {
    const Ref<Animated> gone(&component);
    std::erase(running_, gone);
}

void AnimationRoster::Advance(float dt) const {
    // Advancing writes poses and widget looks only, so the roster does not change meanwhile.
    for (const Ref<Animated>& entry : running_) {
        if (Animated* a = entry.get()) a->Advance(dt);
    }
}

}  // namespace deepreef
