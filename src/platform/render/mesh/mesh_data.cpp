/*
 * Builds, joins and reshades indexed triangle meshes whose positions, normals and colours lie in
 * parallel arrays. A shape grows by BeginPart, then vertices and the triangles that index them;
 * finished meshes are joined with AppendMesh, which shifts indices and part starts to their new
 * place. The three vertex arrays must stay equally long, as one index reads them all. FlatShaded
 * and RecomputeSmoothNormals both derive normals from the order of each triangle's corners, so
 * they rely on the winding set while building.
 */
#include "platform/render/mesh/mesh_data.h"

#include <cassert>
#include <cmath>
#include <unordered_map>

namespace deepreef::mesh {
namespace {

// Not normalised: the direction follows the winding and the length is twice the area. Corners
// (0,0,0), (1,0,0) and (0,1,0) give (0,0,1) for an area of 0.5.
glm::vec3 FaceCross(const MeshData& mesh, std::size_t triangle) {
    const glm::vec3& a = mesh.positions[mesh.indices[triangle * 3]];
    const glm::vec3& b = mesh.positions[mesh.indices[triangle * 3 + 1]];
    const glm::vec3& c = mesh.positions[mesh.indices[triangle * 3 + 2]];
    return glm::cross(b - a, c - a);
}

// Hash of a position by value (+0.0f turns -0 into 0 so equal positions hash alike).
struct PositionHash {
    std::size_t operator()(const glm::vec3& p) const {
        const std::hash<float> hash;
        std::size_t h = hash(p.x + 0.0f);
        // Multiplying before mixing in the next coordinate makes their order count, so (1, 2, 3)
        // and (3, 2, 1) don't hash alike by design.
        h = h * 1000003u ^ hash(p.y + 0.0f);
        return h * 1000003u ^ hash(p.z + 0.0f);
    }
};

// Appends everything but the colours, which the two AppendMesh forms add themselves. `part` must
// not be `target`, because the loops read its size while the target grows.
void AppendTransformed(MeshData& target, const MeshData& part, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(target.positions.size());
    const glm::mat3 linear(transform);
    // Under a stretch of 2 along x, the slope (1, -1) becomes (2, -1) and its normal (1, 1)
    // becomes (0.5, 1), still perpendicular. The plain matrix would give (2, 1), which is not.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        target.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        target.normals.push_back(glm::normalize(normalMatrix * part.normals[i]));
    }
    // Runs before any index is added, while the target's index count is still the offset of the
    // new parts.
    for (const uint32_t start : part.partStarts) {
        target.partStarts.push_back(static_cast<uint32_t>(target.indices.size()) + start);
    }
    // A mirroring transform turns triangles inside out; swapping their last two corners turns them
    // back.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (std::size_t i = 0; i < part.indices.size(); i += 3) {
        target.indices.push_back(base + part.indices[i]);
        target.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        target.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

}  // namespace

// `position` is taken by value, so a caller may pass an element of mesh.positions even though the
// push can move that array.
uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, Rgba color) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

void BeginPart(MeshData& mesh) {
    mesh.partStarts.push_back(static_cast<uint32_t>(mesh.indices.size()));
}

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    assert(!mesh.partStarts.empty() && "BeginPart before the first triangle");
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddTriangleFacing(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward) {
    const glm::vec3 cross =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // A triangle with no area, or one edge-on to `outward`, gives 0 and keeps the order it was
    // given.
    if (glm::dot(cross, outward) >= 0.0f) {
        AddTriangle(mesh, a, b, c);
    } else {
        AddTriangle(mesh, a, c, b);
    }
}

std::size_t TriangleCount(const MeshData& mesh) {
    return mesh.indices.size() / 3;
}

MeshBounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    MeshBounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

void AppendMesh(MeshData& target, const MeshData& part, const glm::mat4& transform) {
    target.colors.insert(target.colors.end(), part.colors.begin(), part.colors.end());
    AppendTransformed(target, part, transform);
}

// Counts the part's positions and never reads its colours.
void AppendMesh(MeshData& target, const MeshData& part, const glm::mat4& transform, Rgba color) {
    target.colors.insert(target.colors.end(), part.positions.size(), color);
    AppendTransformed(target, part, transform);
}

MeshData FlatShaded(const MeshData& mesh) {
    MeshData flat;
    // Triangles keep their order and three indices each, so the part starts still hold unchanged.
    flat.partStarts = mesh.partStarts;
    flat.positions.reserve(mesh.indices.size());
    flat.normals.reserve(mesh.indices.size());
    flat.colors.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t < TriangleCount(mesh); ++t) {
        const glm::vec3 normal = glm::normalize(FaceCross(mesh, t));
        for (int corner = 0; corner < 3; ++corner) {
            const uint32_t source = mesh.indices[t * 3 + corner];
            flat.indices.push_back(
                AddVertex(flat, mesh.positions[source], normal, mesh.colors[source]));
        }
    }
    return flat;
}

// Sums the faces by exact position first, then writes the normals, so vertices split by a seam
// read the same sum. Positions that differ by even a rounding error stay apart.
void RecomputeSmoothNormals(MeshData& mesh) {
    std::unordered_map<glm::vec3, glm::vec3, PositionHash> sums;
    for (std::size_t t = 0; t < TriangleCount(mesh); ++t) {
        const glm::vec3 weighted = FaceCross(mesh, t);  // length is twice the area
        for (int corner = 0; corner < 3; ++corner) {
            sums[mesh.positions[mesh.indices[t * 3 + corner]]] += weighted;
        }
    }
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const auto found = sums.find(mesh.positions[i]);
        // A vertex no triangle uses, or whose faces cancel out, keeps its old normal, since a zero
        // sum has no direction.
        if (found != sums.end() && glm::dot(found->second, found->second) > 0.0f) {
            mesh.normals[i] = glm::normalize(found->second);
        }
    }
}

Rgba MixColor(Rgba a, Rgba b, float t) {
    const float clamped = glm::clamp(t, 0.0f, 1.0f);
    const glm::vec4 mixed = glm::mix(glm::vec4(a), glm::vec4(b), clamped);
    // Converting to bytes cuts off the fraction, so it rounds first: 10 to 21 at t = 0.25 is 12.75
    // and gives 13, not 12. Alpha is blended too.
    return Rgba(glm::round(mixed));
}

}  // namespace deepreef::mesh
