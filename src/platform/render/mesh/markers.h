// The water surface seen from below and the arrow that points the diver to the next goal.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

// A thin closed slab whose top lies at y = 0, centred on the origin. The top is a grid of
// `cells` so a shader can ripple it; its colour carries the alpha the surface is drawn with.
struct WaterSurfaceParams {
    glm::vec2 size{240.0f, 240.0f};
    float thickness = 0.3f;
    int cells = 24;  // per side, 1..256
};

MeshData BuildWaterSurface(const WaterSurfaceParams& params);

// A bright arrow pointing along +z, centred on the origin so it can spin in place.
struct GuidanceArrowParams {
    float length = 1.2f;
};

MeshData BuildGuidanceArrow(const GuidanceArrowParams& params);

}  // namespace deepreef::mesh
