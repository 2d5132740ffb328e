// Height grids: sampling and closing them into solids.
#include <algorithm>
#include <cmath>

#include "platform/render/mesh/seabed.h"

namespace deepreef::mesh {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Takes the slope from the neighbours on either side. At a border the missing neighbour is
// replaced by the sample itself, so the span is one cell instead of two, and dividing by the
// actual span keeps the slope right. For heights 1.0 and 1.4 across two cells of 0.5 the slope is
// 0.4. A grid with a single row or column would divide by zero.
glm::vec3 SampleNormal(const terrain::SeabedHeights& grid, int c, int r) {
    const int left = std::max(c - 1, 0);
    const int right = std::min(c + 1, grid.columns - 1);
    const int back = std::max(r - 1, 0);
    const int front = std::min(r + 1, grid.rows - 1);
    const float slopeX = (grid.At(right, r) - grid.At(left, r)) /
                         (static_cast<float>(right - left) * grid.cellSize.x);
    const float slopeZ = (grid.At(c, front) - grid.At(c, back)) /
                         (static_cast<float>(front - back) * grid.cellSize.y);
    return glm::normalize(glm::vec3(-slopeX, 1.0f, -slopeZ));
}

// Expects one colour per sample, row by row. Vertices go in the same order, so in an empty mesh
// sample (c, r) becomes vertex r * columns + c; the triangles below and the rim lookup in
// BuildHeightfieldSolid both depend on that.
void AddTop(MeshData& mesh, const terrain::SeabedHeights& grid, std::span<const Rgba> colors) {
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            AddVertex(mesh, grid.SamplePosition(c, r), SampleNormal(grid, c, r),
                      colors[r * grid.columns + c]);
        }
    }
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            const auto v00 = static_cast<uint32_t>(r * grid.columns + c);
            const uint32_t v10 = v00 + 1;
            const uint32_t v01 = v00 + grid.columns;
            const uint32_t v11 = v01 + 1;
            AddTriangle(mesh, v00, v01, v11);
            AddTriangle(mesh, v00, v11, v10);
        }
    }
}

// The border samples in one loop: along the front edge (row 0), up the right side, back along
// the last row and down the left side.
std::vector<glm::ivec2> BorderLoop(const terrain::SeabedHeights& grid) {
    // Each run starts one past the corner that ended the last, so no sample appears twice: a 3 by
    // 3 grid gives 3 + 2 + 2 + 1 = 8 points.
    std::vector<glm::ivec2> loop;
    for (int c = 0; c < grid.columns; ++c) loop.emplace_back(c, 0);
    for (int r = 1; r < grid.rows; ++r) loop.emplace_back(grid.columns - 1, r);
    for (int c = grid.columns - 2; c >= 0; --c) loop.emplace_back(c, grid.rows - 1);
    for (int r = grid.rows - 2; r >= 1; --r) loop.emplace_back(0, r);
    return loop;
}

}  // namespace

// Needs at least two rows and two columns, and a bottomY below the lowest sample, or the walls
// would turn over.
MeshData BuildHeightfieldSolid(const terrain::SeabedHeights& grid, float bottomY,
                               std::span<const Rgba> sampleColors, Rgba sideColor) {
    MeshData mesh;
    BeginPart(mesh);
    AddTop(mesh, grid, sampleColors);
    // The walls reuse the top's border positions so the seam closes exactly.
    std::vector<glm::vec3> rimTop;
    std::vector<glm::vec3> floor;
    for (const glm::ivec2& s : BorderLoop(grid)) {
        rimTop.push_back(mesh.positions[s.y * grid.columns + s.x]);
        floor.emplace_back(rimTop.back().x, bottomY, rimTop.back().z);
    }
    for (std::size_t k = 0; k < rimTop.size(); ++k) {
        const std::size_t next = (k + 1) % rimTop.size();
        // Up crossed with the edge points away from the solid only because of the direction
        // BorderLoop runs. The floor edge is used since it is level, whereas the rim's follows the
        // terrain.
        const glm::vec3 outward = glm::normalize(glm::cross(kUp, floor[next] - floor[k]));
        // Each wall panel gets four vertices of its own, so its flat normal isn't blended with the
        // top or with the next panel.
        const uint32_t a = AddVertex(mesh, rimTop[k], outward, sideColor);
        const uint32_t b = AddVertex(mesh, rimTop[next], outward, sideColor);
        const uint32_t c = AddVertex(mesh, floor[next], outward, sideColor);
        const uint32_t d = AddVertex(mesh, floor[k], outward, sideColor);
        AddTriangleFacing(mesh, a, b, c, outward);
        AddTriangleFacing(mesh, a, c, d, outward);
    }
    // Half way round the loop is the corner opposite the first, so their midpoint is the centre of
    // the rectangle. In the 3 by 3 case, entry 4 of 8 is sample (2, 2).
    const glm::vec3 centre = 0.5f * (floor.front() + floor[floor.size() / 2]);
    const uint32_t hub = AddVertex(mesh, centre, -kUp, sideColor);
    // Read after the hub is added, so that it is the index of the first rim vertex.
    const auto rim = static_cast<uint32_t>(mesh.positions.size());
    for (const glm::vec3& p : floor) AddVertex(mesh, p, -kUp, sideColor);
    for (std::size_t k = 0; k < floor.size(); ++k) {
        AddTriangleFacing(mesh, hub, rim + k, rim + (k + 1) % floor.size(), -kUp);
    }
    return mesh;
}

}  // namespace deepreef::mesh
