/*
 * Aims the object at the tagged target and publishes the distance, searching the scene again only
 * when the held target is gone or inactive, not on each frame.
 */
#include "treasure_hunt/my_arrow.h"

#include "core/play_state.h"
#include "platform/scene/world.h"
#include "treasure_hunt/route_tags.h"

namespace deepreef {

void MyArrow::Reflect(TypeBuilder<MyArrow>& t) {
    t.field("target", &MyArrow::target);
}

void MyArrow::OnStart() {
    target = World::FindWithTag(treasure_hunt::kTargetTag);
}

void MyArrow::OnLateUpdate() {
    const SceneObject* current = target.get();
    if (current == nullptr || !current->activeInHierarchy()) {
        target = World::FindWithTag(treasure_hunt::kTargetTag);
        current = target.get();
    }
    // PlayState::MyDistance keeps its last value from here on, and the arrow its last direction.
    if (current == nullptr) return;  // nothing left to point at
    const vec3 goal = current->transform().position();
    transform().LookAt(goal, kUp);
    PlayState::MyDistance = glm::distance(goal, transform().position());
}

}  // namespace deepreef
