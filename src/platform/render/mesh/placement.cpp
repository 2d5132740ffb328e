/*
 * Composes glm matrices by multiplying on the right, so the transform written last is the first to
 * act on a point.
 */
#include "platform/render/mesh/placement.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace deepreef::mesh {

glm::mat4 Pose(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

glm::mat4 OrientedBetween(glm::vec3 from, glm::vec3 to) {
    // The two points must differ, or there is no direction to normalize.
    const glm::quat turn = glm::rotation(glm::vec3(0, 1, 0), glm::normalize(to - from));
    return glm::translate(glm::mat4(1.0f), 0.5f * (from + to)) * glm::toMat4(turn);
}

glm::mat4 AlongSegment(glm::vec3 from, glm::vec3 to) {
    // The stretch acts before the turn, along the shape's own y: for a segment from y = 0 to y =
    // 4, a point at 0.5 goes to 2 and then to 4.
    return glm::scale(OrientedBetween(from, to), glm::vec3(1.0f, glm::length(to - from), 1.0f));
}

}  // namespace deepreef::mesh
