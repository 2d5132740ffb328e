// Transforms for placing parts while a model is assembled.
#pragma once

#include <glm/glm.hpp>

namespace deepreef::mesh {

// Scale, then rotate (about z, then x, then y; degrees), then move to `position`.
glm::mat4 Pose(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f),
               glm::vec3 scale = glm::vec3(1.0f));

// Moves a shape centred on the origin to the midpoint of `from` and `to`, turning its +y axis
// toward `to`; no stretch.
glm::mat4 OrientedBetween(glm::vec3 from, glm::vec3 to);

// Maps a shape of unit length centred on the y axis (y in [-0.5, 0.5]) onto the segment from
// `from` to `to`, stretching only along its axis.
glm::mat4 AlongSegment(glm::vec3 from, glm::vec3 to);

}  // namespace deepreef::mesh
