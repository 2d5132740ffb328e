/*
 * Sorts a mesh's triangles into buckets on a square grid, then joins the buckets into one index
 * list and records a range and a bounding sphere for each bucket in use. Vertices are neither
 * copied nor reordered, so the new indices still refer to the source mesh's vertex arrays. The
 * sphere is measured only once a bucket's indices are in the joined list, since it is read from
 * there.
 */
#include "platform/render/mesh/pieces.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace deepreef::mesh {
namespace {

// The two axes the mesh spreads widest along.
std::pair<int, int> WidestAxes(glm::vec3 size) {
    int narrowest = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (size[axis] < size[narrowest]) narrowest = axis;
    }
    // The other two axes in cyclic order: a mesh flattest in y (1) gives (2, 0), so u is z and v
    // is x.
    return {(narrowest + 1) % 3, (narrowest + 2) % 3};
}

// `first` is an offset into the index list, not a triangle number.
MeshBounds TriangleBounds(const MeshData& mesh, std::size_t first) {
    MeshBounds bounds{mesh.positions[mesh.indices[first]], mesh.positions[mesh.indices[first]]};
    for (std::size_t k = 1; k < 3; ++k) {
        bounds.min = glm::min(bounds.min, mesh.positions[mesh.indices[first + k]]);
        bounds.max = glm::max(bounds.max, mesh.positions[mesh.indices[first + k]]);
    }
    return bounds;
}

// Needs a count of at least 1. The sphere is centred on the bounding box and reaches the farthest
// corner, so it holds the triangles but need not be the smallest that does.
MeshPiece Piece(const MeshData& mesh, const std::vector<std::uint32_t>& indices,
                std::uint32_t first, std::uint32_t count) {
    MeshBounds bounds{mesh.positions[indices[first]], mesh.positions[indices[first]]};
    for (std::uint32_t i = first; i < first + count; ++i) {
        bounds.min = glm::min(bounds.min, mesh.positions[indices[i]]);
        bounds.max = glm::max(bounds.max, mesh.positions[indices[i]]);
    }
    MeshPiece piece{first, count, bounds.Center(), 0.0f};
    for (std::uint32_t i = first; i < first + count; ++i) {
        piece.radius =
            std::max(piece.radius, glm::length(mesh.positions[indices[i]] - piece.centre));
    }
    return piece;
}

}  // namespace

CutMesh CutIntoPieces(const MeshData& mesh, std::size_t trianglesPerPiece) {
    // A square grid of cells, and one piece more for the triangles wider than a cell.
    const double wanted =
        std::ceil(std::sqrt(static_cast<double>(TriangleCount(mesh)) /
                            static_cast<double>(std::max<std::size_t>(trianglesPerPiece, 1))));
    // With kMaxPieces at 64 the side stops at floor(sqrt(63)) = 7, giving at most 49 cells and the
    // spanning piece. For 1000 triangles at 100 per piece, sqrt(10) rounds up to 4, so 16 cells.
    const int side = static_cast<int>(
        std::clamp(wanted, 1.0, std::floor(std::sqrt(static_cast<double>(kMaxPieces - 1)))));
    const MeshBounds bounds = ComputeBounds(mesh);
    // Plain ints rather than a structured binding: Clang 14 cannot capture bindings in a lambda.
    const auto widest = WidestAxes(bounds.Size());
    const int u = widest.first;
    const int v = widest.second;
    // The minimum size keeps a mesh with no extent along an axis from dividing by zero in `along`.
    const glm::vec3 cell = glm::max(bounds.Size(), glm::vec3(1e-6f)) / static_cast<float>(side);
    const auto spanning = static_cast<std::size_t>(side * side);
    const auto pieceOf = [&](std::size_t first) {
        const MeshBounds triangle = TriangleBounds(mesh, first);
        if (triangle.Size()[u] > cell[u] || triangle.Size()[v] > cell[v]) return spanning;
        const auto along = [&](int axis) {
            const float offset = triangle.Center()[axis] - bounds.min[axis];
            // A centre on the far edge would land on index `side`; the clamp keeps it in the last
            // cell.
            return std::clamp(static_cast<int>(offset / cell[axis]), 0, side - 1);
        };
        return static_cast<std::size_t>(along(v) * side + along(u));
    };
    std::vector<std::vector<std::uint32_t>> grouped(spanning + 1);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        std::vector<std::uint32_t>& group = grouped[pieceOf(t)];
        group.insert(group.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(t),
                     mesh.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    CutMesh cut;
    cut.indices.reserve(mesh.indices.size());
    for (const std::vector<std::uint32_t>& group : grouped) {
        // Piece reads the first index of its range, so an empty bucket must not reach it.
        if (group.empty()) continue;
        const auto first = static_cast<std::uint32_t>(cut.indices.size());
        cut.indices.insert(cut.indices.end(), group.begin(), group.end());
        cut.pieces.push_back(
            Piece(mesh, cut.indices, first, static_cast<std::uint32_t>(group.size())));
    }
    return cut;
}

}  // namespace deepreef::mesh
