/*
 * Turns procedural models into GPU buffers on demand. The first Get for a key builds the model,
 * and Upload fills its buffers and records the vertex layout in a vertex array; later calls return
 * the stored entry. Upload leaves the instance attributes without a source, so a caller binds the
 * vertex array and its instance buffer and calls BindInstances before an instanced draw. The
 * destructor deletes GL objects and so needs the context still current.
 */
#include "platform/render/gl/mesh_cache.h"

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace deepreef::gl {
namespace {

// Models with more triangles than this are cut into pieces of about kTrianglesPerPiece.
constexpr std::size_t kCutAbove = 4096;
// A model of 4096 triangles stays whole; one of 8192 is cut into about 32 pieces.
constexpr std::size_t kTrianglesPerPiece = 256;

struct Vertex {
    vec3 position;
    vec3 normal;
    glm::u8vec4 color;
};

GpuMesh Upload(const mesh::MeshData& data) {
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], data.normals[i], data.colors[i]};
    GpuMesh m;
    const mesh::MeshBounds bounds = mesh::ComputeBounds(data);
    m.boundsCentre = bounds.Center();
    // Measured from the centre to the farthest vertex, so the sphere holds every vertex. A model
    // without vertices keeps radius 0.
    for (const vec3& p : data.positions)
        m.boundsRadius = std::max(m.boundsRadius, glm::length(p - m.boundsCentre));
    std::vector<std::uint32_t> indices = data.indices;
    // Cutting replaces only the index list. The new indices are drawn with the vertices gathered
    // above, so they have to refer to the same vertex order.
    if (mesh::TriangleCount(data) > kCutAbove) {
        mesh::CutMesh cut = mesh::CutIntoPieces(data, kTrianglesPerPiece);
        indices = std::move(cut.indices);
        m.pieces = std::move(cut.pieces);
    }
    m.indexCount = static_cast<GLsizei>(indices.size());
    glGenVertexArrays(1, &m.vertexArray);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    // Divisor 1 advances these attributes once per instance instead of once per vertex. Only their
    // pointers are left for BindInstances to set.
    for (GLuint k = kModelRow0; k <= kRim; ++k) {
        glEnableVertexAttribArray(k);
        glVertexAttribDivisor(k, 1);
    }
    // The element buffer binding belongs to the vertex array, so it is made while that array is
    // bound, and the array is unbound only after the upload.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    m.indexType = UploadIndices(indices, vertices.size());
    glBindVertexArray(0);
    return m;
}

}  // namespace

GLenum UploadIndices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
    // 65536 vertices have 65535 as their highest index, the largest value 16 bits can hold; one
    // vertex more needs 32-bit indices.
    if (vertexCount <= 0x10000) {
        const std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                     shortIndices.data(), GL_STATIC_DRAW);
        return GL_UNSIGNED_SHORT;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    return GL_UNSIGNED_INT;
}

MeshCache::~MeshCache() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
}

const GpuMesh& MeshCache::Get(mesh::MeshKind kind, int variant, mesh::Detail detail) {
    const std::uint64_t key = Key(kind, variant, detail);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    // A first request uploads here and leaves vertex array 0 and the new vertex buffer bound, so
    // callers should fetch their meshes before binding their own state.
    return meshes_.emplace(key, Upload(mesh::BuildMesh(kind, variant, detail))).first->second;
}

void MeshCache::BindInstances(std::size_t firstInstance) {
    // The byte offset stands in for a base instance, which OpenGL ES 3.0 draws do not take. With
    // five vec4 per instance the stride is 80 bytes, so for instance 3 the rows start at 240, the
    // tint at 288 and the rim at 304. The pointers are stored in whichever vertex array is bound.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint k = 0; k < kModelRows; ++k) {
        glVertexAttribPointer(
            kModelRow0 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            reinterpret_cast<void*>(base + offsetof(InstanceData, modelRows) + k * sizeof(vec4)));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
    glVertexAttribPointer(kRim, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, rim)));
}

}  // namespace deepreef::gl
