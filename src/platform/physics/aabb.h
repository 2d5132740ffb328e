// Axis-aligned bounds in world space: what the broadphase sorts colliders by.
#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace deepreef::physics {

// `min` <= `max` on every axis. Touching bounds overlap.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

[[nodiscard]] inline bool Overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

inline Aabb Union(const Aabb& a, const Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

inline Aabb Expanded(const Aabb& box, float margin) {
    return {box.min - glm::vec3(margin), box.max + glm::vec3(margin)};
}

}  // namespace deepreef::physics
