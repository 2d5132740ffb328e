/*
 * Forwards the static physics calls of game code to the PhysicsScene that Current returns, so
 * callers need no scene pointer. The scene is looked up anew on each call and nothing is stored
 * here. Arguments and results pass through unchanged, so the rules on stale colliders, layers and
 * ignored objects are those of PhysicsScene.
 */
#include "platform/physics/physics.h"

#include "platform/handles/runtime_context.h"
#include "platform/physics/physics_scene.h"

namespace deepreef {

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit) {
    return Current<PhysicsScene>().Raycast(origin, direction, maxDistance, layerMask, hit);
}

vec3 Physics::ResolveSphere(vec3 center, float radius, std::uint32_t layerMask,
                            const SceneObject* ignore) {
    return Current<PhysicsScene>().ResolveSphere(center, radius, layerMask, ignore);
}

physics::Capsule Physics::ResolveCapsule(const physics::Capsule& capsule, std::uint32_t layerMask,
                                         const SceneObject* ignore) {
    return Current<PhysicsScene>().ResolveCapsule(capsule, layerMask, ignore);
}

void Physics::OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                            std::vector<Collider*>& out) {
    Current<PhysicsScene>().OverlapSphere(center, radius, layerMask, out);
}

void Physics::SyncTransforms() {
    Current<PhysicsScene>().SyncTransforms();
}

}  // namespace deepreef
