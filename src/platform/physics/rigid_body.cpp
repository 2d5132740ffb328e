/*
 * Derives a body's velocity from its movement between measurements, and lists the body with the
 * physics scene from enabling to disabling.
 */
#include "platform/physics/rigid_body.h"

#include "platform/handles/runtime_context.h"
#include "platform/physics/physics_scene.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void RigidBody::SetVelocity(vec3 velocity) {
    velocity_ = velocity;
    velocitySet_ = true;
}

void RigidBody::Measure(double now) {
    const vec3 position = transform().position();
    if (hasBaseline_ && now <= measuredAt_) return;  // a later step of the same frame
    // A set velocity outlasts one measurement, which still moves the baseline; the next one
    // overwrites it. Moving 1 unit over 0.5 of game time gives 2.
    if (hasBaseline_ && !velocitySet_) {
        velocity_ = (position - measuredFrom_) / static_cast<float>(now - measuredAt_);
    }
    measuredFrom_ = position;
    measuredAt_ = now;
    hasBaseline_ = true;
    velocitySet_ = false;
}

void RigidBody::OnEnable() {
    context().Get<PhysicsScene>().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (scene_ != nullptr) scene_->RemoveBody(*this);
}

void RigidBody::Reflect(TypeBuilder<RigidBody>&) {}

}  // namespace deepreef
