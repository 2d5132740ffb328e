// Closest points between segments, triangles and boxes: the building blocks of the overlap,
// penetration and capsule code.
#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/shapes.h"
#include "platform/physics/triangle.h"

namespace deepreef::physics {

// The closest point of each of two features, and the squared distance between them.
struct ClosestPair {
    glm::vec3 first{0.0f};
    glm::vec3 second{0.0f};
    float distanceSquared = 0.0f;
};

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b);
glm::vec3 ClosestPointOnTriangle(glm::vec3 point, const Triangle& triangle);
// The point itself when it is inside the (solid) box.
glm::vec3 ClosestPointInBox(glm::vec3 point, const Box& box);

// `first` on segment a0-a1, `second` on segment b0-b1.
ClosestPair ClosestPointsSegmentSegment(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1);
// `first` on the segment, `second` on the triangle; distance 0 where the segment pierces it.
ClosestPair ClosestPointsSegmentTriangle(glm::vec3 a, glm::vec3 b, const Triangle& triangle);
// `first` on the segment, `second` in the solid box; distance 0 where the segment enters it.
ClosestPair ClosestPointsSegmentBox(glm::vec3 a, glm::vec3 b, const Box& box);

}  // namespace deepreef::physics
