/*
 * Thins a polyline or polygon by removing its least noticeable corner over and over, measuring the
 * triangles anew after each removal because the gap's neighbours now form different ones.
 */
#include "platform/render/mesh/outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace deepreef::mesh {
namespace {

float TriangleArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a;
    const glm::vec2 v = c - a;
    return 0.5f * std::abs(u.x * v.y - u.y * v.x);
}

}  // namespace

std::vector<glm::vec2> SimplifiedOutline(std::span<const glm::vec2> outline, std::size_t keep,
                                         OutlineEnds ends) {
    std::vector<glm::vec2> points(outline.begin(), outline.end());
    const bool closed = ends == OutlineEnds::Closed;
    // A smaller `keep` is raised to this; an input already this short comes back unchanged.
    const std::size_t floor = closed ? 3 : 2;
    while (points.size() > std::max(keep, floor)) {
        const std::size_t n = points.size();
        std::size_t weakest = 0;
        float least = std::numeric_limits<float>::max();
        // Open outlines skip the first and last index, so neither end can be dropped; closed ones
        // wrap, so point 0 is measured against point n - 1.
        for (std::size_t k = closed ? 0 : 1; k < (closed ? n : n - 1); ++k) {
            const float area =
                TriangleArea(points[(k + n - 1) % n], points[k], points[(k + 1) % n]);
            if (area < least) {
                least = area;
                weakest = k;
            }
        }
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(weakest));
    }
    return points;
}

}  // namespace deepreef::mesh
