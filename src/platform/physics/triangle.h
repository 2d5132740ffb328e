// A triangle in world space; the heightfield hands its surface out as these.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace deepreef::physics {

struct Triangle {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};

    // Unit normal along cross(b - a, c - a). The heightfield orders its corners so that this
    // points up, out of the solid.
    glm::vec3 Normal() const { return glm::normalize(glm::cross(b - a, c - a)); }
};

}  // namespace deepreef::physics
