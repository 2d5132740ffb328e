// Vertex data of a procedural model, laid out as separate arrays that interleave into one vertex
// buffer (position, normal, colour) plus a 32-bit index buffer of triangles.
//
// Frame: +y up, +z forward, +x right; a creature or diver faces +z.
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the solid, so each
// closed part has a positive signed volume. That is counter-clockwise seen from outside when the
// axes are drawn right-handed; under a left-handed projection (+z into the screen) the same
// triangles read clockwise on screen, so the renderer culls with glFrontFace(GL_CW) there.
//
// A mesh is a union of closed parts that may overlap (a head on a torso). Each part is watertight
// and consistently wound once vertices at identical positions are treated as one: flat-shaded
// corners are duplicated with their own normals, but at bit-identical positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace deepreef::mesh {

using Rgba = glm::u8vec4;

constexpr Rgba kWhite{255, 255, 255, 255};

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // unit length, one per position
    std::vector<glm::u8vec4> colors;  // one per position
    std::vector<uint32_t> indices;    // three per triangle
    // First index of each closed part, ascending; a part ends where the next begins. Only
    // building and checking use it; drawing ignores it.
    std::vector<uint32_t> partStarts;

    bool operator==(const MeshData&) const = default;
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return 0.5f * (min + max); }
};

// Building blocks for hand-made shapes. A part must be begun before its first triangle.
uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, Rgba color = kWhite);
void BeginPart(MeshData& mesh);
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c);
// Adds (a, b, c) or (a, c, b), whichever faces `outward`.
void AddTriangleFacing(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, glm::vec3 outward);

std::size_t TriangleCount(const MeshData& mesh);
MeshBounds ComputeBounds(const MeshData& mesh);

// Appends `part` moved by `transform` (normals follow; a mirroring transform flips the winding
// so the copy stays outward-facing), keeping its colours or painting it one colour.
void AppendMesh(MeshData& target, const MeshData& part, const glm::mat4& transform);
void AppendMesh(MeshData& target, const MeshData& part, const glm::mat4& transform, Rgba color);

// The same surface with every triangle given its own three vertices and its face normal.
MeshData FlatShaded(const MeshData& mesh);
// Sets each normal to the area-weighted average of the faces around its position (vertices at
// the same position share the result, so seams and poles shade smoothly).
void RecomputeSmoothNormals(MeshData& mesh);

// Repaints the vertices from `firstVertex` on with paint(position, normal) -> Rgba.
template <class Paint>
void PaintVertices(MeshData& mesh, std::size_t firstVertex, Paint paint) {
    for (std::size_t i = firstVertex; i < mesh.positions.size(); ++i) {
        mesh.colors[i] = paint(mesh.positions[i], mesh.normals[i]);
    }
}

// Linear blend of two colours, t in [0, 1].
Rgba MixColor(Rgba a, Rgba b, float t);

}  // namespace deepreef::mesh
