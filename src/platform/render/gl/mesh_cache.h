// GPU copies of the procedural models, built the first time a kind and variant is drawn and kept
// until the renderer goes. Each holds a vertex array whose per-instance attributes read from the
// world pass's instance buffer.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/math/math.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh/mesh_kind.h"

namespace deepreef::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    vec3 boundsCentre{0};
    float boundsRadius = 0;
};

// Attribute locations shared with the world shader.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kModel0 = 3,   // 3..6: the model matrix's columns
    kNormal0 = 7,  // 7..9: the normal matrix's columns (xyz)
    kTint = 10,
};

struct InstanceData {
    glm::mat4 model;
    // The inverse transpose of the model's upper 3x3, worked out once per model rather than
    // once per vertex; the columns padded to vec4.
    vec4 normalMatrix[3];
    vec4 tint;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& Get(mesh::MeshKind kind, int variant);
    // Points the mesh's instance attributes at `firstInstance` of the bound instance buffer.
    static void BindInstances(std::size_t firstInstance);
    std::size_t size() const { return meshes_.size(); }

    static std::uint64_t Key(mesh::MeshKind kind, int variant) {
        return (static_cast<std::uint64_t>(kind) << 32) | static_cast<std::uint32_t>(variant);
    }

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace deepreef::gl
