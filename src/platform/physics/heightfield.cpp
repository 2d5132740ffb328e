/*
 * Answers height, containment and cell queries on a regular grid of height samples. World
 * coordinates are first turned into cell units, whose whole part picks a cell and whose fraction
 * gives the place within it. The height lookup and the triangles handed to collision tests must
 * split each cell along the same diagonal, or the two would disagree about where the surface is.
 */
#include "platform/physics/heightfield.h"

#include <algorithm>
#include <cmath>

namespace deepreef::physics {
namespace {

// Cell index along one axis for a coordinate in cell units, clamped to the cells that exist.
int ClampedCell(float cells, int cellCount) {
    // Written as a negation so that NaN also ends at cell 0. Both range checks come before the
    // cast, which is undefined for values an int cannot hold. With 4 cells, -0.5 gives 0, 3.7
    // gives 3 and 4.0 gives 3.
    if (!(cells > 0.0f)) return 0;
    if (cells >= static_cast<float>(cellCount)) return cellCount - 1;
    return static_cast<int>(cells);
}

}  // namespace

std::array<Triangle, 2> Heightfield::CellTriangles(int i, int j) const {
    const glm::vec3 p00 = SamplePoint(i, j);
    const glm::vec3 p10 = SamplePoint(i + 1, j);
    const glm::vec3 p01 = SamplePoint(i, j + 1);
    const glm::vec3 p11 = SamplePoint(i + 1, j + 1);
    // First the half where the x fraction is at least the z fraction, then the other.
    return {Triangle{p00, p11, p10}, Triangle{p00, p01, p11}};
}

std::array<float, 2> Heightfield::CellHeightRange(int i, int j) const {
    // The surface of a cell is two flat triangles, so its extremes lie at the corners and four
    // samples bound all of it.
    const float h00 = Sample(i, j);
    const float h10 = Sample(i + 1, j);
    const float h01 = Sample(i, j + 1);
    const float h11 = Sample(i + 1, j + 1);
    return {origin.y + std::min({h00, h10, h01, h11}), origin.y + std::max({h00, h10, h01, h11})};
}

std::optional<float> Heightfield::SurfaceY(float x, float z) const {
    const float fx = (x - origin.x) / cellX;
    const float fz = (z - origin.z) / cellZ;
    const int cellsX = columns - 1;
    const int cellsZ = rows - 1;
    // The far edges count as inside: there the cell is the last one and the fraction is 1. NaN
    // fails the comparisons and gives no height.
    if (!(fx >= 0.0f && fz >= 0.0f && fx <= cellsX && fz <= cellsZ)) return std::nullopt;
    const int i = ClampedCell(fx, cellsX);
    const int j = ClampedCell(fz, cellsZ);
    const float u = fx - i;
    const float v = fz - j;
    const float h00 = Sample(i, j);
    const float h11 = Sample(i + 1, j + 1);
    // Each half is a plane through three corners, walked along the cell's edges. With h00 = 1, h10
    // = 3, h11 = 4, u = 0.5 and v = 0.25 the height is 1 + 0.5 * 2 + 0.25 * 1 = 2.25 above
    // origin.y.
    if (u >= v) {
        const float h10 = Sample(i + 1, j);
        return origin.y + h00 + u * (h10 - h00) + v * (h11 - h10);
    }
    const float h01 = Sample(i, j + 1);
    return origin.y + h00 + v * (h01 - h00) + u * (h11 - h01);
}

bool Heightfield::IsBelowSurface(glm::vec3 point) const {
    const std::optional<float> surface = SurfaceY(point.x, point.z);
    // Points outside the grid, and points exactly on the surface, are not below it.
    return surface && point.y < *surface;
}

glm::vec3 Heightfield::ClampToExtent(glm::vec3 point) const {
    const float maxX = origin.x + (columns - 1) * cellX;
    const float maxZ = origin.z + (rows - 1) * cellZ;
    return {std::clamp(point.x, origin.x, maxX), point.y, std::clamp(point.z, origin.z, maxZ)};
}

CellRange Heightfield::CellsUnder(const Aabb& box) const {
    const int cellsX = columns - 1;
    const int cellsZ = rows - 1;
    const float x0 = (box.min.x - origin.x) / cellX;
    const float x1 = (box.max.x - origin.x) / cellX;
    const float z0 = (box.min.z - origin.z) / cellZ;
    const float z1 = (box.max.z - origin.z) / cellZ;
    // A box that only touches the grid's border still gets the border cells. Over 10 cells, a box
    // from -1.5 to 2.3 in cell units covers cells 0 to 2.
    if (!(x1 >= 0.0f && z1 >= 0.0f && x0 <= cellsX && z0 <= cellsZ)) return {};
    return {ClampedCell(std::floor(x0), cellsX), ClampedCell(std::floor(z0), cellsZ),
            ClampedCell(std::floor(x1), cellsX), ClampedCell(std::floor(z1), cellsZ)};
}

}  // namespace deepreef::physics
