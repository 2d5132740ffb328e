/*
 * Answers ray casts, push-out queries and sphere overlap queries against the world's solid
 * colliders without changing the world. Candidates come from two sources: the grid of solids as
 * the last Step left it, and the list of colliders moved since then. A collider's inGrid flag
 * decides which of the two may report it. Layer and bounds tests thin out the candidates before
 * the exact shape test runs. Equal ray distances or equal depths go to the lower index rather than
 * to the first one visited.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/log/log.h"
#include "platform/physics/collision_world.h"
#include "platform/physics/overlap.h"
#include "platform/physics/penetration.h"
#include "platform/physics/ray.h"

namespace deepreef::physics {
namespace {

// Rounds of push-out; each removes the deepest remaining penetration.
constexpr int kResolveRounds = 8;
// Pushed shapes end this far clear of the surface, so that they no longer count as touching.
constexpr float kSeparationSlack = 1e-4f;
// A collider's bounds limit its ray test only loosely, against rounding at their faces.
constexpr float kBoundsSlack = 1e-3f;

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Triggers are left out, so rays pass through them and they push nothing. One shared layer bit is
// enough to match, and a mask of 0 matches no collider.
bool CollisionWorld::Queryable(const Collider& collider, std::uint32_t layerMask) {
    return collider.alive && collider.enabled && collider.shapeValid && !collider.isTrigger &&
           (collider.layerBit & layerMask) != 0;
}

// Each candidate once: from the grid of solids if it still holds the collider as it is, else from
// the colliders moved since the last Step.
template <class OnCollider>
void CollisionWorld::ForEachSolidNear(const Aabb& area, std::uint32_t layerMask,
                                      OnCollider&& onCollider) const {
    // The flag must agree with the source: a collider met in the grid with inGrid false is left to
    // the moved_ pass, and one in moved_ with inGrid true is left to the grid. Without this test a
    // collider listed in both could be reported twice.
    const auto visit = [&](std::uint32_t index, bool fromGrid) {
        const Collider& collider = colliders_[index];
        if (collider.inGrid != fromGrid || !Queryable(collider, layerMask)) return;
        if (Overlaps(collider.bounds, area)) onCollider(index, collider);
    };
    solids_.ForEachOverlapping(area, [&](std::uint32_t index) { visit(index, true); });
    for (const std::uint32_t index : moved_) visit(index, false);
}

std::optional<RayHit> CollisionWorld::Raycast(glm::vec3 origin, glm::vec3 direction,
                                              float maxDistance, std::uint32_t layerMask) const {
    const float length = glm::length(direction);
    // The length also vouches for the direction, since a NaN or infinite component makes it
    // non-finite. An infinite maxDistance is accepted.
    if (!Finite(origin) || !std::isfinite(length) || length <= 0.0f || std::isnan(maxDistance)) {
        Log::Error(
            "physics: Raycast needs a finite origin, a non-zero direction and a distance; no hit");
        return std::nullopt;
    }
    if (maxDistance <= 0.0f) return std::nullopt;
    // With a unit direction, distances along the ray are world units: (0, 0, 2) becomes (0, 0, 1),
    // and a hit at distance 3 lies 3 units away.
    const Ray ray{origin, direction / length};

    std::optional<ShapeHit> best;
    std::uint32_t bestIndex = 0;
    const auto consider = [&](std::uint32_t index, const Collider& collider, bool fromGrid) {
        if (collider.inGrid != fromGrid || !Queryable(collider, layerMask)) return;
        // The best hit so far shortens the ray for later candidates, so a collider whose bounds
        // start beyond it is dropped before its shape is tested.
        const float reach = best ? best->distance : maxDistance;
        float enter = 0.0f;
        float exit = 0.0f;
        if (!ClipRayToAabb(ray, collider.bounds, reach, enter, exit)) return;
        const std::optional<ShapeHit> hit =
            RaycastShape(ray, collider.shape, std::min(reach, exit + kBoundsSlack));
        if (!hit) return;
        if (!best || hit->distance < best->distance ||
            (hit->distance == best->distance && index < bestIndex)) {
            best = hit;
            bestIndex = index;
        }
    };
    const auto considerGridded = [&](std::uint32_t index) {
        consider(index, colliders_[index], true);
    };
    // A collider met in this cell may be hit further along, in a later cell. The walk therefore
    // stops only when the best hit lies at or before the cell's exit, not at the first hit found.
    solids_.WalkRay(ray, maxDistance, considerGridded,
                    // Nothing in a later cell can be nearer than a hit inside this one.
                    [&](float cellExit) { return best && best->distance <= cellExit; });
    // Neither oversize colliders nor moved ones are covered by the early stop above, so both lists
    // are gone through in full even when the walk has found a hit.
    for (const std::uint32_t index : solids_.Oversize()) considerGridded(index);
    for (const std::uint32_t index : moved_) consider(index, colliders_[index], false);

    if (!best) return std::nullopt;
    const Collider& hitCollider = colliders_[bestIndex];
    return RayHit{ray.origin + ray.direction * best->distance, best->distance, best->normal,
                  ColliderId{bestIndex, hitCollider.generation}, hitCollider.user};
}

template <class Query>
Query CollisionWorld::Resolve(Query query, std::uint32_t layerMask) const {
    for (int round = 0; round < kResolveRounds; ++round) {
        std::optional<Penetration> deepest;
        std::uint32_t deepestIndex = 0;
        // The bounds are taken afresh each round because the previous push moved the query, which
        // may bring it up against other colliders.
        ForEachSolidNear(
            BoundsOf(query), layerMask, [&](std::uint32_t index, const Collider& collider) {
                const std::optional<Penetration> p = PenetrationOf(query, collider.shape);
                if (!p) return;
                if (!deepest || p->depth > deepest->depth ||
                    (p->depth == deepest->depth && index < deepestIndex)) {
                    deepest = p;
                    deepestIndex = index;
                }
            });
        if (!deepest) break;
        // Only the deepest contact is undone per round, as one push often frees the shape from its
        // neighbours too. A depth of 0.02 moves it 0.0201 along the normal. After the last round
        // the shape is returned without another test.
        Translate(query, deepest->normal * (deepest->depth + kSeparationSlack));
    }
    return query;
}

glm::vec3 CollisionWorld::ResolveSphere(glm::vec3 center, float radius,
                                        std::uint32_t layerMask) const {
    if (!ShapeProblem(Sphere{center, radius}).empty()) {
        Log::Error("physics: ResolveSphere needs a finite centre and a radius of at least 0");
        return center;
    }
    return Resolve(Sphere{center, radius}, layerMask).center;
}

Capsule CollisionWorld::ResolveCapsule(const Capsule& capsule, std::uint32_t layerMask) const {
    if (!ShapeProblem(capsule).empty()) {
        Log::Error("physics: ResolveCapsule needs finite ends and a radius of at least 0");
        return capsule;
    }
    return Resolve(capsule, layerMask);
}

void CollisionWorld::OverlapSphere(const Sphere& sphere, std::uint32_t layerMask,
                                   std::vector<ColliderId>& out) const {
    // Cleared before validation, so a rejected sphere leaves an empty list and not the results of
    // an earlier call.
    out.clear();
    if (!ShapeProblem(sphere).empty()) {
        Log::Error("physics: OverlapSphere needs a finite centre and a radius of at least 0");
        return;
    }
    const Shape query = sphere;
    ForEachSolidNear(BoundsOf(sphere), layerMask,
                     [&](std::uint32_t index, const Collider& collider) {
                         if (ShapesOverlap(query, collider.shape))
                             out.push_back({index, collider.generation});
                     });
    // Candidates arrive in grid order and then moved order; sorting makes the result independent
    // of both.
    std::sort(out.begin(), out.end());
}

}  // namespace deepreef::physics
