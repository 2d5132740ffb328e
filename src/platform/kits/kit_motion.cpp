/*
 * Tries a move by shifting a copy of the mover's collider to the wanted place, asking the physics
 * code to push it clear, and returning a position corrected by that push.
 */
#include "platform/kits/kit_motion.h"

#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/shapes.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

vec3 PositionOutsideSolids(const SceneObject& mover, vec3 wanted, std::uint32_t solidLayers,
                           float fallbackRadius) {
    // World shapes reflect where the mover stands now, so they are shifted by this offset before
    // the test.
    const vec3 offset = wanted - mover.transform().position();
    if (const auto* capsule = mover.GetComponent<CapsuleCollider>();
        capsule != nullptr && !capsule->isTrigger) {
        physics::Capsule moved = capsule->WorldCapsule();
        physics::Translate(moved, offset);
        const physics::Capsule out = Physics::ResolveCapsule(moved, solidLayers, &mover);
        // Both ends of the capsule shift alike, so the movement of one end is the correction for
        // the origin.
        return wanted + (out.a - moved.a);
    }
    if (const auto* sphere = mover.GetComponent<SphereCollider>();
        sphere != nullptr && !sphere->isTrigger) {
        const physics::Sphere world = sphere->WorldSphere();
        const vec3 moved = world.center + offset;
        return wanted + (Physics::ResolveSphere(moved, world.radius, solidLayers, &mover) - moved);
    }
    // Here the sphere's centre is the origin itself, so the result needs no conversion.
    return Physics::ResolveSphere(wanted, fallbackRadius, solidLayers, &mover);
}

void ReportVelocity(const SceneObject& mover, vec3 velocity) {
    if (RigidBody* body = mover.GetComponentInParent<RigidBody>()) body->SetVelocity(velocity);
}

}  // namespace deepreef
