// The seabed: a noise heightfield closed into a solid (skirts down each side and a flat bottom),
// and the height grid it is made from, so that a collider can be built from identical data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

// A regular grid of heights. Sample (column c, row r) sits at world
// (origin.x + c * cellSize.x, origin.y + heights[r * columns + c], origin.z + r * cellSize.y).
// Each cell is split into two triangles along its diagonal from sample (c, r) to (c + 1, r + 1).
struct SeabedHeights {
    glm::vec3 origin{0.0f};
    glm::vec2 cellSize{1.0f};
    int columns = 0;  // samples along x
    int rows = 0;     // samples along z
    std::vector<float> heights;

    float At(int column, int row) const { return heights[row * columns + column]; }
    glm::vec3 SamplePosition(int column, int row) const;
    // World height of the triangulated surface above (x, z); clamped to the grid's edge outside.
    float HeightAt(float x, float z) const;
};

struct SeabedParams {
    glm::vec3 centre{0.0f};          // y is the mean seabed level
    glm::vec2 size{240.0f, 240.0f};  // extent along x and z
    glm::ivec2 cells{96, 96};        // resolution along x and z, 1..512 each
    float relief = 5.0f;             // height of the rolling hills above and below the mean
    float featureSize = 40.0f;       // width of the largest hills
    int octaves = 4;
    float rimHeight = 8.0f;   // the ground rises by this much towards the edges
    float skirtDepth = 4.0f;  // bottom of the solid below the lowest sample
    uint32_t seed = 1;
};

// Out-of-range parameters are logged and clamped.
SeabedHeights MakeSeabedHeights(const SeabedParams& params);
MeshData BuildSeabed(const SeabedParams& params);

// Closes a height grid into a solid whose bottom lies at `bottomY` (below every sample). The top
// gets one colour per sample and smooth normals; the sides and the bottom get `sideColor`.
MeshData BuildHeightfieldSolid(const SeabedHeights& grid, float bottomY,
                               std::span<const Rgba> sampleColors, Rgba sideColor);

}  // namespace deepreef::mesh
