/*
 * Builds the sphere's world shape from its object's transform and hands it to the collision world
 * only when it changed or the caller forces it.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/physics/collision_world.h"
#include "platform/physics/shape_equality.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

physics::Sphere SphereCollider::WorldSphere() const {
    const vec3 scale = WorldScale();
    // A radius of 0.5 under scale (1, 3, 2) becomes 1.5.
    return {WorldCenter(), radius * glm::max(scale.x, glm::max(scale.y, scale.z))};
}

float SphereCollider::LocalReach() const {
    return glm::length(center) + radius;
}

void SphereCollider::OnEnable() {
    // The negated test catches NaN as well as negatives, before the base class enables.
    if (!(radius >= 0)) {
        ReportBadField("radius", "must be 0 or more; using 0");
        radius = 0;
    }
    Collider::OnEnable();
}

void SphereCollider::PushShape(physics::CollisionWorld& world, physics::ColliderId id, bool force) {
    const physics::Sphere now = WorldSphere();
    if (!force && physics::SameShape(now, pushed_)) return;
    pushed_ = now;
    world.SetShape(id, now);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius, FieldBound::NonNegative);
}

}  // namespace deepreef
