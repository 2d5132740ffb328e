// Collision shapes, all in world space: the caller bakes its object's transform in (a scaled
// sphere arrives with a bigger radius, a rotated box with its world rotation).
#pragma once

#include <string_view>
#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"
#include "platform/physics/heightfield.h"

namespace deepreef::physics {

struct Sphere {
    glm::vec3 center{0.0f};
    float radius = 0.5f;
};

// An oriented box. `rotation` turns the box's local axes into world axes; it must be unit length
// (the collision world renormalises small drift).
struct Box {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

// All points within `radius` of the segment from `a` to `b`.
struct Capsule {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.5f;
};

using Shape = std::variant<Sphere, Box, Capsule, Heightfield>;

Aabb BoundsOf(const Sphere& sphere);
Aabb BoundsOf(const Box& box);
Aabb BoundsOf(const Capsule& capsule);
// The solid under a heightfield has no bottom: its bounds reach down to -infinity.
Aabb BoundsOf(const Heightfield& heightfield);
Aabb BoundsOf(const Shape& shape);

// Moves the shape by `offset`, keeping its size and rotation.
void Translate(Sphere& sphere, glm::vec3 offset);
void Translate(Box& box, glm::vec3 offset);
void Translate(Capsule& capsule, glm::vec3 offset);
void Translate(Heightfield& heightfield, glm::vec3 offset);
void Translate(Shape& shape, glm::vec3 offset);

// What makes the shape unusable ("negative radius", "non-finite position"...), or an empty
// string when it is fine.
[[nodiscard]] std::string_view ShapeProblem(const Sphere& sphere);
[[nodiscard]] std::string_view ShapeProblem(const Box& box);
[[nodiscard]] std::string_view ShapeProblem(const Capsule& capsule);
[[nodiscard]] std::string_view ShapeProblem(const Heightfield& heightfield);
[[nodiscard]] std::string_view ShapeProblem(const Shape& shape);

}  // namespace deepreef::physics
