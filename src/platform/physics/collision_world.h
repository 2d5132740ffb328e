// The collision world: colliders in world space, a step that reports trigger and contact events,
// and the queries that movement and aiming need (ray casts, push-out, overlap).
//
// It knows nothing of scene objects. The caller gives each collider a `user` value to find its
// owner by, moves colliders with SetShape before each Step and dispatches the events. What the
// world reports depends only on the calls made, never on memory layout, so a run repeats exactly.
// Not thread-safe; queries may run at any time between calls that change the world.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/collider_grid.h"
#include "platform/physics/collider_id.h"
#include "platform/physics/index_set.h"
#include "platform/physics/pair_event.h"
#include "platform/physics/shapes.h"

namespace deepreef::physics {

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

struct ColliderDesc {
    Shape shape = Sphere{};
    int layer = 0;           // 0-31; queries select colliders by a mask of layer bits
    bool isTrigger = false;  // reports overlaps; never hit by rays nor pushed out of
    bool hasBody = false;    // a kinematic body is attached; a pair is reported only with one
    bool enabled = true;     // a disabled collider overlaps and is hit by nothing
    std::uint64_t user = 0;  // handed back in events and hits
};

struct RayHit {
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    ColliderId collider;
    std::uint64_t user = 0;
};

struct CollisionWorldSettings {
    float cellSize = 8.0f;         // broadphase cell edge: a few times a typical collider
    int maxCellsPerCollider = 64;  // bigger colliders skip the grid and meet everything directly
};

class CollisionWorld {
public:
    explicit CollisionWorld(CollisionWorldSettings settings = {});

    // A shape that cannot be used (negative radius, broken heightfield...) is logged and the
    // collider collides with nothing until it is given a valid one.
    ColliderId Add(ColliderDesc desc);
    // The id goes stale at once; the collider's trigger pairs exit at the next Step.
    void Remove(ColliderId id);
    // The pose update: call with the collider's world-space shape before each Step. Setting a
    // heightfield copies or moves its samples, so do that only when they change.
    void SetShape(ColliderId id, Shape shape);
    // The same without wrapping the shape first, for the pose update of every moving collider.
    void SetShape(ColliderId id, const Sphere& sphere);
    void SetShape(ColliderId id, const Box& box);
    void SetShape(ColliderId id, const Capsule& capsule);
    void SetEnabled(ColliderId id, bool enabled);
    void SetHasBody(ColliderId id, bool hasBody);
    void SetLayer(ColliderId id, int layer);
    [[nodiscard]] bool Contains(ColliderId id) const;
    // The bounds of the collider's shape as last set; nothing for a stale id or an unusable shape.
    [[nodiscard]] std::optional<Aabb> Bounds(ColliderId id) const;

    // Finds the overlapping pairs and diffs them against the previous step's:
    // - one trigger and one solid collider, at least one with a body: TriggerEnter on the first
    //   step they overlap, TriggerStay on each later one, TriggerExit on the first step they do
    //   not;
    // - two solid colliders, at least one with a body: ContactStart when they begin touching.
    // Two triggers, or two colliders without bodies, report nothing. Allocates nothing once the
    // world's buffers have grown to the scene.
    void Step();
    // The last Step's events ordered by the pair's lower collider index, then the higher. Valid
    // until the next Step.
    std::span<const PairEvent> Events() const { return events_; }

    // The nearest enabled solid collider in the mask that the ray enters within maxDistance
    // (which may be infinite). Colliders containing the origin are not hit. Ties go to the lower
    // collider index.
    [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                                float maxDistance, std::uint32_t layerMask) const;

    // Moves the shape out of the enabled solid colliders in the mask (the seabed included),
    // deepest first, for a few rounds; returns where it ends up.
    [[nodiscard]] glm::vec3 ResolveSphere(glm::vec3 center, float radius,
                                          std::uint32_t layerMask) const;
    [[nodiscard]] Capsule ResolveCapsule(const Capsule& capsule, std::uint32_t layerMask) const;

    // Replaces `out` with the enabled solid colliders in the mask that overlap the sphere, by
    // index.
    void OverlapSphere(const Sphere& sphere, std::uint32_t layerMask,
                       std::vector<ColliderId>& out) const;

private:
    struct Collider {
        Shape shape;
        Aabb bounds;
        std::uint64_t user = 0;
        std::uint32_t generation = 1;
        std::uint32_t layerBit = 1;
        bool alive = false;
        bool isTrigger = false;
        bool hasBody = false;
        bool enabled = false;
        bool shapeValid = false;
        bool inGrid = false;   // the grid of solids holds it as it is now
        bool inMoved = false;  // listed in moved_
    };

    // A pair overlapping in a step. For triggers `a` is the trigger.
    struct PairRecord {
        std::uint64_t key = 0;  // lower index in the high half: sorts by pair
        ColliderId a;
        ColliderId b;
        std::uint64_t userA = 0;
        std::uint64_t userB = 0;
        bool trigger = false;
    };

    // The live collider `id` names, or null after logging that `operation` was refused.
    Collider* Find(ColliderId id, const char* operation);
    void AssignShape(std::uint32_t index, Shape shape);
    template <class Solid>
    void AssignShape(std::uint32_t index, Solid&& shape);
    void AssignLayer(Collider& collider, int layer);
    void MarkMoved(std::uint32_t index);

    void UpdateBroadphase();
    void FindPairs();
    void ConsiderPair(std::uint32_t first, std::uint32_t second);
    void ReportEvents();

    static bool Queryable(const Collider& collider, std::uint32_t layerMask);
    template <class OnCollider>
    void ForEachSolidNear(const Aabb& area, std::uint32_t layerMask, OnCollider&& onCollider) const;
    template <class Query>
    Query Resolve(Query query, std::uint32_t layerMask) const;

    std::vector<Collider> colliders_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> removedSinceStep_;  // reusable only once their exits are out
    std::vector<std::uint32_t> moved_;  // changed since the last Step: queries test them directly

    // Every reported pair has a solid side and a side with a body, so the step pairs the solids
    // with bodies (few, in a scene of creatures around one diver) with the solids and triggers
    // around them, and never looks among a crowd of colliders without bodies. The grid and the
    // lists follow the colliders in moved_ at each step.
    ColliderGrid solids_;        // enabled solid colliders, those with bodies leading
    IndexSet bodyTriggers_;      // enabled triggers with a body
    IndexSet bodilessTriggers_;  // enabled triggers without one

    std::vector<PairRecord> previousPairs_;
    std::vector<PairRecord> currentPairs_;
    std::vector<PairEvent> events_;
};

}  // namespace deepreef::physics
