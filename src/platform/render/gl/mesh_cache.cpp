#include "platform/render/gl/mesh_cache.h"

#include <cstddef>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace deepreef::gl {
namespace {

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
    for (const vec3& p : data.positions)
        m.boundsRadius = std::max(m.boundsRadius, glm::length(p - m.boundsCentre));
    m.indexCount = static_cast<GLsizei>(data.indices.size());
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
    for (GLuint k = 0; k < 8; ++k) {
        glEnableVertexAttribArray(kModel0 + k);
        glVertexAttribDivisor(kModel0 + k, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return m;
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
}

const GpuMesh& MeshCache::Get(mesh::MeshKind kind, int variant) {
    const std::uint64_t key = Key(kind, variant);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    return meshes_.emplace(key, Upload(mesh::BuildMesh(kind, variant))).first->second;
}

void MeshCache::BindInstances(std::size_t firstInstance) {
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint k = 0; k < 4; ++k) {
        glVertexAttribPointer(
            kModel0 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
            reinterpret_cast<void*>(base + offsetof(InstanceData, model) + k * sizeof(vec4)));
    }
    for (GLuint k = 0; k < 3; ++k) {
        glVertexAttribPointer(kNormal0 + k, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(base + offsetof(InstanceData, normalMatrix) +
                                                      k * sizeof(vec4)));
    }
    glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offsetof(InstanceData, tint)));
}

}  // namespace deepreef::gl
