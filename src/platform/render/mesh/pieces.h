// A big model cut into pieces that the renderer can leave out one by one when they are outside
// the view (the seabed reaches all round the camera; most of it is behind or beside it). The
// triangles are regrouped by where they lie on a grid over the model's two widest axes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

inline constexpr std::size_t kMaxPieces = 64;

struct MeshPiece {
    std::uint32_t firstIndex = 0;  // into CutMesh::indices
    std::uint32_t indexCount = 0;
    glm::vec3 centre{0.0f};  // a sphere holding the piece's triangles
    float radius = 0.0f;
};

struct CutMesh {
    std::vector<std::uint32_t> indices;  // the mesh's triangles, each piece's together
    // In grid order, row by row, then one of the triangles too wide for a cell (such as a cap
    // under the whole mesh); none empty.
    std::vector<MeshPiece> pieces;
};

// Pieces of about `trianglesPerPiece` triangles each, at most kMaxPieces; a mesh of fewer
// triangles than that stays one piece.
CutMesh CutIntoPieces(const MeshData& mesh, std::size_t trianglesPerPiece);

}  // namespace deepreef::mesh
