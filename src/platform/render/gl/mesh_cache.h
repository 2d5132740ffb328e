// GPU copies of the procedural models, built the first time a kind, variant and level of detail
// is drawn and kept until the renderer goes. Each holds a vertex array whose per-instance
// attributes read from the world pass's instance buffer. Big models (the seabed) are cut into
// pieces that are drawn only where they are in view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh/pieces.h"

namespace deepreef::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    GLenum indexType = 0;
    vec3 boundsCentre{0};
    float boundsRadius = 0;
    std::vector<mesh::MeshPiece> pieces;  // empty for a model drawn whole

    GLsizeiptr IndexOffset(std::uint32_t index) const;
};

// Where element `index` starts in an element buffer of `indexType`, in bytes.
inline GLsizeiptr IndexOffset(GLenum indexType, std::uint32_t index) {
    return static_cast<GLsizeiptr>(index) *
           (indexType == GL_UNSIGNED_SHORT ? 2 : static_cast<GLsizeiptr>(4));
}

inline GLsizeiptr GpuMesh::IndexOffset(std::uint32_t index) const {
    return gl::IndexOffset(indexType, index);
}

// Runs of pieces in view up to this many pieces apart are drawn as one, the pieces between them
// too: the driver drops the triangles out of view before setting them up, for about what one
// more draw would cost it.
inline constexpr std::size_t kMostPiecesBridged = 3;

// Fills the element buffer bound to the vertex array being set up with `indices`, at half size
// where they reach every one of `vertexCount` vertices (less for the driver to read per vertex),
// and returns the index type it used.
GLenum UploadIndices(const std::vector<std::uint32_t>& indices, std::size_t vertexCount);

// Attribute locations shared with the world shader.
enum Attribute : GLuint {
    kPosition = 0,
    kNormal = 1,
    kColor = 2,
    kModelRow0 = 3,  // 3..5: the model matrix's top three rows
    kTint = 6,
    kRim = 7,
};
constexpr GLuint kModelRows = 3;

// What each drawn model adds to the instance buffer. Model matrices are affine (their bottom row
// is 0 0 0 1), so three rows carry them: every attribute fewer is less for the driver to fetch
// per vertex. The shader works the normals out from the same rows.
struct InstanceData {
    vec4 modelRows[kModelRows];
    vec4 tint;
    vec4 rim;  // rgb: the rim light's colour, a: its strength (0: none)
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Kinds are asked for at no coarser level than they are built at (mesh::CoarsestDetail): any
    // other level would be a second copy of the same model.
    const GpuMesh& Get(mesh::MeshKind kind, int variant, mesh::Detail detail = mesh::Detail::Full);
    // Points the mesh's instance attributes at `firstInstance` of the bound instance buffer.
    static void BindInstances(std::size_t firstInstance);
    std::size_t size() const { return meshes_.size(); }

    static std::uint64_t Key(mesh::MeshKind kind, int variant, mesh::Detail detail) {
        return (static_cast<std::uint64_t>(kind) << 40) |
               (static_cast<std::uint64_t>(detail) << 32) | static_cast<std::uint32_t>(variant);
    }

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace deepreef::gl
