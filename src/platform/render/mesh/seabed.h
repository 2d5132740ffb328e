// The seabed model: its height grid (terrain/seabed_heights.h) closed into a solid, with skirts
// down each side and a flat bottom.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/render/mesh/mesh_data.h"
#include "platform/terrain/seabed_heights.h"

namespace deepreef::mesh {

// The seabed model for `params` (out-of-range values are logged and replaced).
MeshData BuildSeabed(const terrain::SeabedParams& params);

// Closes a height grid into a solid whose bottom lies at `bottomY` (below every sample). The top
// gets one colour per sample and smooth normals; the sides and the bottom get `sideColor`.
MeshData BuildHeightfieldSolid(const terrain::SeabedHeights& grid, float bottomY,
                               std::span<const Rgba> sampleColors, Rgba sideColor);

}  // namespace deepreef::mesh
