// Fewer points along the same outline, for the coarser levels of a model.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace deepreef::mesh {

enum class OutlineEnds { Open, Closed };

// Drops points one at a time, each time the one that bends the outline least (the smallest
// triangle with its neighbours), until `keep` are left. An open outline keeps both ends. The
// points left are a subset of the input, in order.
std::vector<glm::vec2> SimplifiedOutline(std::span<const glm::vec2> outline, std::size_t keep,
                                         OutlineEnds ends);

}  // namespace deepreef::mesh
