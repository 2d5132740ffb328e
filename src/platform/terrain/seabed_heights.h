// The seabed's height grid: rolling noise hills that rise towards a rim. The seabed model and the
// seabed's collider are both made from this grid, so that what stops a diver is what is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace deepreef::terrain {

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

// The parameters with every out-of-range value logged and replaced by a usable one.
SeabedParams ValidSeabedParams(const SeabedParams& params);
// The grid for `params` (validated first).
SeabedHeights MakeSeabedHeights(const SeabedParams& params);

}  // namespace deepreef::terrain
