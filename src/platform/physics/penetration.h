// How far, and which way, to move a sphere or capsule so that it no longer sinks into a solid
// shape: the step the character push-out repeats.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "platform/physics/shapes.h"

namespace deepreef::physics {

// Moving the query shape by normal * depth separates it from the solid (for heightfields and for
// capsules across box faces, at least that far along the normal).
struct Penetration {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, pointing out of the solid
    float depth = 0.0f;                  // > 0
};

// Empty when the shapes do not overlap by more than touching.
[[nodiscard]] std::optional<Penetration> PenetrationOf(const Sphere& query, const Shape& solid);
[[nodiscard]] std::optional<Penetration> PenetrationOf(const Capsule& query, const Shape& solid);

}  // namespace deepreef::physics
