// A box as centre, world axes and half extents: the form the narrow phase works in.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/shapes.h"

namespace deepreef::physics {

struct BoxFrame {
    explicit BoxFrame(const Box& box)
        : center(box.center), axes(glm::mat3_cast(box.rotation)), half(box.halfExtents) {}

    glm::vec3 ToLocal(glm::vec3 point) const { return glm::transpose(axes) * (point - center); }
    glm::vec3 ToWorld(glm::vec3 local) const { return center + axes * local; }
    glm::vec3 DirectionToLocal(glm::vec3 direction) const {
        return glm::transpose(axes) * direction;
    }

    glm::vec3 center;
    glm::mat3 axes;  // column k is the box's local axis k in world space
    glm::vec3 half;
};

}  // namespace deepreef::physics
