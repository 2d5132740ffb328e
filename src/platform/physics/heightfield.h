// The seabed: a regular grid of height samples in world space.
//
// Sample (i, j) sits at origin + (i * cellX, height, j * cellZ): i runs along +x over `columns`
// samples, j along +z over `rows` samples. Cell (i, j) spans samples i..i+1 and j..j+1 and is
// split along its diagonal from sample (i, j) to sample (i + 1, j + 1). Everything below the
// surface, within the grid's x/z extent, is solid.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/aabb.h"
#include "platform/physics/triangle.h"

namespace deepreef::physics {

// An inclusive block of cells; empty when i0 > i1 or j0 > j1.
struct CellRange {
    int i0 = 0;
    int j0 = 0;
    int i1 = -1;
    int j1 = -1;

    bool Empty() const { return i0 > i1 || j0 > j1; }
};

struct Heightfield {
    glm::vec3 origin{0.0f};
    float cellX = 1.0f;
    float cellZ = 1.0f;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;  // columns * rows samples, row by row: index j * columns + i

    float Sample(int i, int j) const { return heights[j * columns + i]; }
    glm::vec3 SamplePoint(int i, int j) const {
        return origin + glm::vec3(i * cellX, Sample(i, j), j * cellZ);
    }

    // The two triangles of cell (i, j), both wound so that their normals point up.
    std::array<Triangle, 2> CellTriangles(int i, int j) const;
    // Lowest and highest world y over the cell's four samples.
    std::array<float, 2> CellHeightRange(int i, int j) const;

    // World y of the surface above or below (x, z); empty outside the grid.
    [[nodiscard]] std::optional<float> SurfaceY(float x, float z) const;
    // True when `point` lies under the surface (inside the solid).
    [[nodiscard]] bool IsBelowSurface(glm::vec3 point) const;
    // The nearest point of the grid's x/z extent to (x, z), at the given y.
    glm::vec3 ClampToExtent(glm::vec3 point) const;

    // The cells whose x/z footprint meets the x/z extent of `box`, clamped to the grid.
    CellRange CellsUnder(const Aabb& box) const;

    // Calls visit(triangle) for every triangle of the cells under `box` whose height range
    // meets the box's y range. Stops early, returning true, once visit returns true.
    template <class Visit>
    bool VisitTrianglesNear(const Aabb& box, Visit&& visit) const;
};

template <class Visit>
bool Heightfield::VisitTrianglesNear(const Aabb& box, Visit&& visit) const {
    const CellRange cells = CellsUnder(box);
    for (int j = cells.j0; j <= cells.j1; ++j) {
        for (int i = cells.i0; i <= cells.i1; ++i) {
            const auto [low, high] = CellHeightRange(i, j);
            if (high < box.min.y || low > box.max.y) continue;
            for (const Triangle& triangle : CellTriangles(i, j)) {
                if (visit(triangle)) return true;
            }
        }
    }
    return false;
}

}  // namespace deepreef::physics
