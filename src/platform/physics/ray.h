// Exact ray tests against single shapes. A ray hits the surfaces it enters: shapes that contain
// its origin (or a seabed it starts under) are not hit.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"
#include "platform/physics/shapes.h"

namespace deepreef::physics {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, facing back along the ray
};

// The nearest entry within [0, maxDistance].
[[nodiscard]] std::optional<ShapeHit> RaycastShape(const Ray& ray, const Shape& shape,
                                                   float maxDistance);

// The part [enter, exit] of [0, maxDistance] along the ray that lies in the box; false when none.
[[nodiscard]] bool ClipRayToAabb(const Ray& ray, const Aabb& box, float maxDistance, float& enter,
                                 float& exit);

}  // namespace deepreef::physics
