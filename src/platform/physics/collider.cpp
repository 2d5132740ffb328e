/*
 * Ties a collider component to the physics scene, registering it when enabled and unregistering it
 * when disabled, and supplies the world centre, scale and reach that the concrete shapes build on.
 */
#include "platform/physics/collider.h"

#include <limits>
#include <string>

#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

RigidBody* Collider::attachedRigidBody() const {
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        RigidBody* body = o->GetComponent<RigidBody>();
        // The nearest running body wins; one that is not running is passed over and the search
        // goes on up through the parents.
        if (body != nullptr && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    context().Get<PhysicsScene>().Register(*this);
}

void Collider::OnDisable() {
    // Null when the collider is not registered, in which case there is nothing to undo.
    if (scene_ != nullptr) scene_->Unregister(*this);
}

physics::Sphere Collider::Reach() const {
    const vec3 scale = WorldScale();
    return {transform().position(), LocalReach() * glm::max(scale.x, glm::max(scale.y, scale.z))};
}

float Collider::LocalReach() const {
    return std::numeric_limits<float>::infinity();
}

vec3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

vec3 Collider::WorldScale() const {
    // A mirrored object has negative scale, which must not turn sizes negative.
    return glm::abs(transform().lossyScale());
}

void Collider::ReportBadField(const char* field, const char* problem) const {
    Log::Error(object().Path() + ": " + type().name + "." + field + " " + problem);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger);
    t.field("center", &Collider::center);
}

}  // namespace deepreef
