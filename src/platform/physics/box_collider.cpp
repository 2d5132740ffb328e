/*
 * Turns a box component's fields and its object's transform into a world-space box, repairs a bad
 * size before the base class registers the collider, and passes on only boxes that changed unless
 * forced.
 */
#include "platform/physics/box_collider.h"

#include "platform/physics/collision_world.h"
#include "platform/physics/shape_equality.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

physics::Box BoxCollider::WorldBox() const {
    return {WorldCenter(), transform().rotation(), 0.5f * size * WorldScale()};
}

float BoxCollider::LocalReach() const {
    return glm::length(center) + 0.5f * glm::length(size);
}

void BoxCollider::OnEnable() {
    // Negated so that NaN fails too: abs turns -2 into 2 but leaves NaN, which the second test
    // then replaces with a zero size.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) {
        ReportBadField("size", "must be 0 or more on every axis; using its absolute value");
        size = glm::abs(size);
        if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) size = vec3(0);
    }
    Collider::OnEnable();
}

void BoxCollider::PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) {
    const physics::Box now = WorldBox();
    if (!force && physics::SameShape(now, pushed_)) return;
    pushed_ = now;
    world.SetShape(id, now);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size, FieldBound::NonNegative);
}

}  // namespace deepreef
