/*
 * Builds a world-space capsule, two segment ends and a radius, from the component's fields and its
 * object's transform. OnEnable replaces unusable fields before the base class registers the
 * collider, so WorldCapsule can use the direction as a vector index. PushShape rebuilds the
 * capsule on each call but hands it on only when it changed or when forced.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/physics/collision_world.h"
#include "platform/physics/shape_equality.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<CapsuleAxis>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"X", static_cast<int>(CapsuleAxis::X)},
        {"Y", static_cast<int>(CapsuleAxis::Y)},
        {"Z", static_cast<int>(CapsuleAxis::Z)},
    };
    return &names;
}

physics::Capsule CapsuleCollider::WorldCapsule() const {
    const int axis = static_cast<int>(direction);
    const vec3 scale = WorldScale();
    float across = 0;
    for (int k = 0; k < 3; ++k) {
        if (k != axis) across = glm::max(across, scale[k]);
    }
    const float worldRadius = radius * across;
    // The caps take worldRadius off each end: radius 0.5, height 2 and scale (1, 3, 2) along Y
    // give a radius of 1 and a half segment of 3 - 1 = 2, so 6 from end to end. A scaled height
    // below the diameter gives 0, which leaves a sphere.
    const float halfSegment = glm::max(0.0f, 0.5f * height * scale[axis] - worldRadius);
    vec3 localAxis(0);
    localAxis[axis] = 1;
    const vec3 offset = transform().rotation() * localAxis * halfSegment;
    const vec3 middle = WorldCenter();
    return {middle - offset, middle + offset, worldRadius};
}

float CapsuleCollider::LocalReach() const {
    return glm::length(center) + 0.5f * height + radius;
}

void CapsuleCollider::OnEnable() {
    // Written as a negation so that NaN is replaced as well.
    if (!(radius >= 0)) {
        ReportBadField("radius", "must be 0 or more; using 0");
        radius = 0;
    }
    if (!(height >= 0)) {
        ReportBadField("height", "must be 0 or more; using 0");
        height = 0;
    }
    const int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) {
        ReportBadField("direction", "must be X, Y or Z; using Y");
        direction = CapsuleAxis::Y;
    }
    Collider::OnEnable();
}

void CapsuleCollider::PushShape(physics::CollisionWorld& world, physics::ColliderId id,
                                bool force) {
    const physics::Capsule now = WorldCapsule();
    if (!force && physics::SameShape(now, pushed_)) return;
    pushed_ = now;
    world.SetShape(id, now);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &CapsuleCollider::radius, FieldBound::NonNegative);
    t.field("height", &CapsuleCollider::height, FieldBound::NonNegative);
    t.field("direction", &CapsuleCollider::direction);
}

}  // namespace deepreef
