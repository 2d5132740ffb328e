// What guides the diver: the water surface seen from below, the arrow that points to the next
// goal and the light column that marks a goal through the fog.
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

// A bright arrow pointing along +z, centred on the origin so it can spin in place. It is four
// flat arrow halves set around its axis, a small gap from it, each edged in a dark border so it
// stands out against bright water and dark rock alike. From the side it reads as a solid arrow
// (the halves seen edge-on fill the gap); seen end-on it is a cross with an open middle, and
// since the arrow points at its goal, the goal then shows through that middle.
struct GuidanceArrowParams {
    float length = 1.2f;
};

MeshData BuildGuidanceArrow(const GuidanceArrowParams& params);

// A column of light rising from y = 0 to y = 1 along +y, of diameter 1, white. Its vertex alpha
// is the glow's strength: it swells just above the base and fades out towards the top, for a
// renderer that adds it to the picture as light (GlowRenderer).
struct BeaconParams {
    int segments = 16;  // around, 3..64
    int rings = 8;      // from base to top, 2..32
};

MeshData BuildBeacon(const BeaconParams& params);

}  // namespace deepreef::mesh
