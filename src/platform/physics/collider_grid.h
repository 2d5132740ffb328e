// The broadphase over a chosen set of a collision world's colliders, by collider index: the
// uniform grid plus the colliders too big for it, which every walk here tests directly. Colliders
// set as leads are the ones pairs are wanted with (see UniformGrid).
#pragma once

#include <cstdint>

#include "platform/physics/aabb.h"
#include "platform/physics/uniform_grid.h"

namespace deepreef::physics {

class ColliderGrid {
public:
    ColliderGrid(float cellSize, int maxCellsPerCollider) : grid_(cellSize, maxCellsPerCollider) {}

    void Set(std::uint32_t collider, const Aabb& bounds, bool lead) {
        grid_.Set(collider, bounds, lead);
    }
    void Remove(std::uint32_t collider) { grid_.Remove(collider); }

    // onPair(a, b) once for every two colliders whose bounds overlap, at least one a lead.
    template <class OnPair>
    void ForEachOverlappingPair(OnPair&& onPair) const;

    // onCollider(index) once for each collider whose bounds overlap `box`.
    template <class OnCollider>
    void ForEachOverlapping(const Aabb& box, OnCollider&& onCollider) const {
        grid_.ForEachOverlapping(box, onCollider);
        for (const std::uint32_t big : grid_.Oversize()) {
            if (Overlaps(grid_.Bounds(big), box)) onCollider(big);
        }
    }
    // The same for the leads only.
    template <class OnCollider>
    void ForEachOverlappingLead(const Aabb& box, OnCollider&& onCollider) const {
        grid_.ForEachOverlappingLead(box, onCollider);
        for (const std::uint32_t big : grid_.Oversize()) {
            if (grid_.IsLead(big) && Overlaps(grid_.Bounds(big), box)) onCollider(big);
        }
    }

    // UniformGrid::WalkRay, over the colliders that fit the grid.
    template <class OnCollider, class AfterCell>
    void WalkRay(const Ray& ray, float maxDistance, OnCollider&& onCollider,
                 AfterCell&& afterCell) const {
        grid_.WalkRay(ray, maxDistance, onCollider, afterCell);
    }

    // The colliders too big for the grid.
    std::span<const std::uint32_t> Oversize() const { return grid_.Oversize(); }

private:
    UniformGrid grid_;
};

template <class OnPair>
void ColliderGrid::ForEachOverlappingPair(OnPair&& onPair) const {
    grid_.ForEachOverlappingPair(onPair);
    // Oversize colliders meet the others directly, a lead every collider and the rest every lead;
    // two oversize ones meet once, from the lower index.
    for (const std::uint32_t big : grid_.Oversize()) {
        const auto meet = [&](std::uint32_t other) {
            if (other == big || (!grid_.IsGridded(other) && other < big)) return;
            if (Overlaps(grid_.Bounds(big), grid_.Bounds(other))) onPair(big, other);
        };
        if (grid_.IsLead(big)) {
            for (const std::uint32_t other : grid_.Items()) meet(other);
        } else {
            for (const std::uint32_t other : grid_.Leads()) meet(other);
        }
    }
}

}  // namespace deepreef::physics
