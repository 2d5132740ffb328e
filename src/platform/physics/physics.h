// Physics for game code: ray casts, push-out and overlap queries against the colliders of the
// running scene, in world space. Layers are 0-31; a layer mask has bit n set for layer n.
//
// Queries see the colliders where the last physics step (or SyncTransforms) put them; colliders
// that started running since then are seen where they started, and those the step left alone
// because no body could meet them (physics_scene.h) where they are at the query. Triggers are
// never hit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/shapes.h"

namespace deepreef {

class Collider;
class SceneObject;

inline constexpr int kCreatureLayer = 13;
inline constexpr std::uint32_t kAllLayersMask = 0xffffffffu;

constexpr std::uint32_t LayerBit(int layer) {
    return 1u << layer;
}

struct RaycastHit {
    vec3 point{0};
    float distance = 0;
    vec3 normal{0, 1, 0};
    Collider* collider = nullptr;  // valid until objects are destroyed or colliders stop
    SceneObject* object = nullptr;
};

struct Physics {
    // The nearest solid collider in the mask that the ray enters within `maxDistance`; colliders
    // containing the origin are not hit. False (and `hit` untouched) when nothing is hit.
    [[nodiscard]] static bool Raycast(vec3 origin, vec3 direction, float maxDistance,
                                      std::uint32_t layerMask, RaycastHit& hit);
    // Moves the shape out of the solid colliders in the mask and returns where it ends up. The
    // colliders of `ignore`'s body (or of `ignore` itself when it has no body) are left out, so
    // that a mover is not pushed out of its own collider.
    [[nodiscard]] static vec3 ResolveSphere(vec3 center, float radius, std::uint32_t layerMask,
                                            const SceneObject* ignore = nullptr);
    [[nodiscard]] static physics::Capsule ResolveCapsule(const physics::Capsule& capsule,
                                                         std::uint32_t layerMask,
                                                         const SceneObject* ignore = nullptr);
    // Replaces `out` with the solid colliders in the mask that overlap the sphere.
    static void OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                              std::vector<Collider*>& out);
    // Moves every collider to its object's transform now, without waiting for the physics step.
    static void SyncTransforms();
};

}  // namespace deepreef
