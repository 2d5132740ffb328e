/*
 * Tracks whether a camera is inside the object's box and stores the answer only when it changes.
 */
#include "platform/kits/water_volume.h"

#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Turns the point into the box's own axes, where the absolute value tests both sides at once: with
// a half extent of 2, local x of -1.5 passes and -2.5 fails. A point on a face is inside.
bool Contains(const physics::Box& box, vec3 point) {
    const vec3 local = glm::abs(glm::inverse(box.rotation) * (point - box.center));
    return local.x <= box.halfExtents.x && local.y <= box.halfExtents.y &&
           local.z <= box.halfExtents.z;
}

}  // namespace

void WaterVolume::OnStart() {
    if (object().GetComponent<BoxCollider>() == nullptr) {
        Log::Error(object().Path() +
                   ": WaterVolume needs a BoxCollider on its object for its extent; it stays dry");
    }
}

void WaterVolume::OnLateUpdate() {
    const BoxCollider* box = object().GetComponent<BoxCollider>();
    const Camera* camera = viewer ? viewer.get() : Camera::Active();
    // Without a box or an enabled camera the last state stands and nothing is stored.
    if (box == nullptr || camera == nullptr || !camera->isActiveAndEnabled()) return;
    const bool inside = Contains(box->WorldBox(), camera->transform().position());
    if (inside == inside_) return;
    inside_ = inside;
    context().Get<PrefsStore>().SetInt(storeKey, inside ? 1 : 0);
}

void WaterVolume::Reflect(TypeBuilder<WaterVolume>& t) {
    t.field("viewer", &WaterVolume::viewer);
    t.field("storeKey", &WaterVolume::storeKey);
}

}  // namespace deepreef
