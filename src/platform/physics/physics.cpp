#include "platform/physics/physics.h"

#include "platform/loop/runtime.h"
#include "platform/physics/physics_scene.h"

namespace deepreef {

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                      RaycastHit& hit) {
    return Runtime::Current().physics().Raycast(origin, direction, maxDistance, layerMask, hit);
}

vec3 Physics::ResolveSphere(vec3 center, float radius, std::uint32_t layerMask,
                            const SceneObject* ignore) {
    return Runtime::Current().physics().ResolveSphere(center, radius, layerMask, ignore);
}

physics::Capsule Physics::ResolveCapsule(const physics::Capsule& capsule, std::uint32_t layerMask,
                                         const SceneObject* ignore) {
    return Runtime::Current().physics().ResolveCapsule(capsule, layerMask, ignore);
}

void Physics::OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                            std::vector<Collider*>& out) {
    Runtime::Current().physics().OverlapSphere(center, radius, layerMask, out);
}

void Physics::SyncTransforms() {
    Runtime::Current().physics().SyncTransforms();
}

}  // namespace deepreef
