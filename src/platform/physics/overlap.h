// Exact overlap tests between any two shapes. Touching counts as overlapping.
#pragma once

#include "platform/physics/shapes.h"

namespace deepreef::physics {

// Symmetric; two heightfields never overlap.
[[nodiscard]] bool ShapesOverlap(const Shape& a, const Shape& b);

}  // namespace deepreef::physics
