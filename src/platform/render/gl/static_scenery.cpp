/*
 * Merges opaque rocks, corals and kelp into shared buffers of world-space vertices, so that
 * neighbouring pieces can go out in one draw. BeginFrame comes first in a frame: it rebuilds the
 * buffers if the running scenery has changed and clears the marks. The caller then marks pieces as
 * in view or out of the frustum, and Draw turns the marks into runs. One sorted order ties it
 * together: a piece's slot, its entry in seen_ and its range within a batch all follow it.
 */
#include "platform/render/gl/static_scenery.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <tuple>

#include <glm/gtc/type_precision.hpp>

#include "platform/math/math.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/world_pass.h"
#include "platform/render/mesh/mesh_kind.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace deepreef::gl {
namespace {

// A piece's own tint and rim ride in its vertices, where a model drawn alone has them per
// instance; its transform is already applied.
struct SceneryVertex {
    vec3 position;
    vec3 normal;
    glm::u8vec4 color;
    vec4 tint;
    vec4 rim;
};

// A change to any renderer of these kinds, even a small move, rebuilds all the batches. A kind
// that moves every frame would therefore cost a full rebuild every frame.
constexpr mesh::MeshKind kSceneryKinds[] = {mesh::MeshKind::Rock, mesh::MeshKind::Coral,
                                            mesh::MeshKind::Kelp};

bool IsSceneryKind(mesh::MeshKind kind) {
    return std::find(std::begin(kSceneryKinds), std::end(kSceneryKinds), kind) !=
           std::end(kSceneryKinds);
}

// The result depends on the order of the calls, so two values that trade places change the hash.
// Overflow simply wraps, as unsigned arithmetic defines.
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

// Comparing bits means that 0.0 and -0.0 count as different, which costs at most a needless
// rebuild, and that a NaN with unchanged bits does not force a new one every frame.
std::uint64_t MixFloats(std::uint64_t h, const float* values, std::size_t count) {
    // The bits of each value (copied: the browser build's library has no std::bit_cast).
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        h = Mix(h, bits);
    }
    return h;
}

// Everything of a renderer that its merged vertices depend on.
std::uint64_t RendererHash(const MeshRenderer& r) {
    // The address is part of the hash because slots_ finds pieces by address: a new renderer at
    // another address has to trigger a rebuild even if it looks the same. Kind and variant share
    // one word, the kind in the upper half.
    std::uint64_t h =
        Mix(reinterpret_cast<std::uintptr_t>(&r),
            (static_cast<std::uint64_t>(r.mesh) << 32) | static_cast<std::uint32_t>(r.variant));
    const glm::mat4& model = r.transform().localToWorld();
    h = MixFloats(h, &model[0][0], 16);
    const float colours[] = {r.color.r, r.color.g, r.color.b, r.color.a,
                             r.rim.r,   r.rim.g,   r.rim.b,   r.rim.a};
    return MixFloats(h, colours, std::size(colours));
}

// Interleaves the bits of two 16-bit grid coordinates: pieces close on the seabed come close in
// this order, so that the ones in view form few runs.
std::uint32_t Morton(std::uint32_t x, std::uint32_t z) {
    // Bits of x go to the even places and bits of z to the odd ones: x = 3 and z = 1 give 1 + 4
    // from x and 2 from z, so 7.
    std::uint32_t code = 0;
    for (std::uint32_t bit = 0; bit < 16; ++bit)
        code |= ((x >> bit) & 1u) << (2 * bit) | ((z >> bit) & 1u) << (2 * bit + 1);
    return code;
}

// A value of 5 falls in cell 32770 and -1 in cell 32767. Values beyond about 65536 units are
// clamped to the edge cells, which affects only the order of the pieces, not where they are drawn.
std::uint32_t GridCell(float value) {
    // Two units a cell, centred so that levels either side of the origin fit.
    return static_cast<std::uint32_t>(
        std::clamp(std::floor(value * 0.5f) + 32768.0f, 0.0f, 65535.0f));
}

// The normal the world shader works out for a model matrix (its cofactors), so that merged
// pieces light exactly as they would drawn alone.
vec3 WorldNormal(const glm::mat4& model, vec3 normal) {
    // A mirrored model has a negative determinant, which turns the cofactor normal inwards; the
    // sign test turns it back. The result is not normalised, as the fragment shader does that. Any
    // change to the normals in kWorldVertex has to be made here too.
    const vec3 c0(model[0]), c1(model[1]), c2(model[2]);
    const vec3 c12 = glm::cross(c1, c2);
    const vec3 n = c12 * normal.x + glm::cross(c2, c0) * normal.y + glm::cross(c0, c1) * normal.z;
    return glm::dot(c0, c12) < 0 ? -n : n;
}

}  // namespace

StaticScenery::~StaticScenery() {
    Release();
}

bool StaticScenery::IsScenery(const MeshRenderer& renderer) {
    // Merged pieces are ordered by place and not by distance from the eye, so a see-through one
    // could not be blended back to front. The small margin accepts an alpha that rounding left
    // just under 1.
    return IsSceneryKind(renderer.mesh) && renderer.color.a >= 0.999f;
}

std::uint64_t StaticScenery::Signature() {
    // A sum, so that the running list's order does not matter.
    std::uint64_t sum = 0;
    for (const MeshRenderer* r : MeshRenderer::Running()) {
        if (IsScenery(*r)) sum += RendererHash(*r);
    }
    return sum;
}

void StaticScenery::BeginFrame() {
    const std::uint64_t signature = Signature();
    if (signature != signature_) {
        signature_ = signature;
        Rebuild();
    }
    // A piece that goes unmarked this frame is not drawn, whatever it was in the last one.
    std::fill(seen_.begin(), seen_.end(), kNotSeen);
}

void StaticScenery::Mark(const MeshRenderer& renderer, Seen seen) {
    // Renderers that were not merged have no slot and are passed over, so a caller can mark any
    // renderer. A second mark in one frame replaces the first.
    if (const auto it = slots_.find(&renderer); it != slots_.end()) seen_[it->second] = seen;
}

void StaticScenery::MarkInView(const MeshRenderer& renderer, mesh::Detail detail) {
    // The numeric value of the detail level is itself the mark, and DrawBatch makes the same cast
    // to compare. kNotSeen and kOutOfFrustum therefore have to differ from every Detail value.
    Mark(renderer, static_cast<Seen>(detail));
}

void StaticScenery::MarkOutOfFrustum(const MeshRenderer& renderer) {
    Mark(renderer, kOutOfFrustum);
}

void StaticScenery::Release() {
    for (const Batch& b : batches_) {
        glDeleteVertexArrays(1, &b.vertexArray);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    // Only the batches go; slots_ and seen_ still describe the old pieces until Rebuild clears
    // them.
    batches_.clear();
}

void StaticScenery::Rebuild() {
    Release();
    slots_.clear();
    seen_.clear();
    struct Piece {
        const MeshRenderer* renderer;
        std::uint32_t order;
    };
    std::vector<Piece> pieces;
    for (const MeshRenderer* r : MeshRenderer::Running()) {
        if (!IsScenery(*r)) continue;
        // The matrix's fourth column is the translation, so this is the piece's origin in the
        // world. Height plays no part in the order.
        const vec3 origin(r->transform().localToWorld()[3]);
        pieces.push_back({r, Morton(GridCell(origin.x), GridCell(origin.z))});
    }
    // Kind comes first so that each kind fills one unbroken stretch, which the batches below
    // depend on; within a kind, neighbours on the seabed follow each other.
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return std::tuple(a.renderer->mesh, a.order) < std::tuple(b.renderer->mesh, b.order);
    });
    // Slots are given out only after the sort, since a batch finds the mark of its piece p at
    // firstModel + p.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        slots_.emplace(pieces[i].renderer, static_cast<std::uint32_t>(i));
    seen_.assign(pieces.size(), kNotSeen);

    std::vector<SceneryVertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::size_t first = 0; first < pieces.size();) {
        const mesh::MeshKind kind = pieces[first].renderer->mesh;
        std::size_t end = first;
        while (end < pieces.size() && pieces[end].renderer->mesh == kind) ++end;
        for (const mesh::Detail detail : mesh::kAllDetails) {
            // Leaving the loop instead of skipping a level relies on Full standing first in
            // kAllDetails; otherwise a kind without low detail could end up with no batch at all.
            if (detail != mesh::Detail::Full && !mesh::HasLowDetail(kind)) break;
            Batch batch{.detail = detail,
                        .firstModel = static_cast<std::uint32_t>(first),
                        .modelCount = static_cast<std::uint32_t>(end - first),
                        .ranges = {}};
            vertices.clear();
            indices.clear();
            for (std::size_t p = first; p < end; ++p) {
                const MeshRenderer& r = *pieces[p].renderer;
                const mesh::MeshData data = mesh::BuildMesh(kind, r.variant, detail);
                const glm::mat4& model = r.transform().localToWorld();
                const vec4 tint(r.color.r, r.color.g, r.color.b, r.color.a);
                const vec4 rim(r.rim.r, r.rim.g, r.rim.b, r.rim.a);
                // Each model's indices count from 0, so they are shifted by the vertices already
                // in the batch. After a first piece of 100 vertices, index 5 of the second becomes
                // 105.
                const auto base = static_cast<std::uint32_t>(vertices.size());
                for (std::size_t v = 0; v < data.positions.size(); ++v) {
                    vertices.push_back({vec3(model * vec4(data.positions[v], 1)),
                                        WorldNormal(model, data.normals[v]), data.colors[v], tint,
                                        rim});
                }
                // Recorded before the indices are appended, while the list's size is still this
                // piece's first index. The ranges follow each other without gaps, which lets
                // DrawBatch cover several pieces with one draw.
                batch.ranges.push_back({static_cast<std::uint32_t>(indices.size()),
                                        static_cast<std::uint32_t>(data.indices.size())});
                for (const std::uint32_t index : data.indices) indices.push_back(base + index);
            }
            glGenVertexArrays(1, &batch.vertexArray);
            glGenBuffers(1, &batch.vertices);
            glGenBuffers(1, &batch.indices);
            glBindVertexArray(batch.vertexArray);
            glBindBuffer(GL_ARRAY_BUFFER, batch.vertices);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(vertices.size() * sizeof(SceneryVertex)),
                         vertices.data(), GL_STATIC_DRAW);
            const auto attribute = [](GLuint location, GLint size, GLenum type, bool normalise,
                                      std::size_t offset) {
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, size, type, normalise ? GL_TRUE : GL_FALSE,
                                      sizeof(SceneryVertex), reinterpret_cast<void*>(offset));
            };
            attribute(kPosition, 3, GL_FLOAT, false, offsetof(SceneryVertex, position));
            attribute(kNormal, 3, GL_FLOAT, false, offsetof(SceneryVertex, normal));
            attribute(kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(SceneryVertex, color));
            attribute(kTint, 4, GL_FLOAT, false, offsetof(SceneryVertex, tint));
            attribute(kRim, 4, GL_FLOAT, false, offsetof(SceneryVertex, rim));
            // The model rows stay off: Draw sets them to the identity for every vertex.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.indices);
            batch.indexType = UploadIndices(indices, vertices.size());
            glBindVertexArray(0);
            batches_.push_back(std::move(batch));
        }
        first = end;
    }
}

void StaticScenery::Draw(PassStats& stats) const {
    if (batches_.empty()) return;
    // Attribute values outside any array are not part of a vertex array's state: set once here.
    glVertexAttrib4f(kModelRow0, 1, 0, 0, 0);
    // The three rows form the identity: dot((0, 1, 0, 0), (x, y, z, 1)) is y. Positions and
    // normals that are already in world space thus pass through the shader unchanged.
    glVertexAttrib4f(kModelRow0 + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kModelRow0 + 2, 0, 0, 1, 0);
    for (const Batch& batch : batches_) DrawBatch(batch, stats);
    glBindVertexArray(0);
}

// Each run of pieces in view at the batch's level is one draw; up to kMostPiecesBridged pieces
// out of the frustum between two runs are drawn with them rather than start another.
void StaticScenery::DrawBatch(const Batch& batch, PassStats& stats) const {
    const auto wanted = static_cast<Seen>(batch.detail);
    const auto seen = [&](std::size_t p) { return seen_[batch.firstModel + p]; };
    bool bound = false;
    for (std::size_t p = 0; p < batch.modelCount;) {
        if (seen(p) != wanted) {
            ++p;
            continue;
        }
        std::size_t end = p + 1;
        for (std::size_t next = end; next < batch.modelCount; ++next) {
            // Only a wanted piece moves the end, so pieces out of the frustum after the last one
            // are not drawn. A gap of three is bridged, while a fourth such piece ends the run. An
            // unmarked piece, or one in view at another level, ends it at once, because drawing it
            // here could make it show when it should not, or show twice.
            if (seen(next) == wanted) {
                end = next + 1;
            } else if (seen(next) != kOutOfFrustum || next >= end + kMostPiecesBridged) {
                break;
            }
        }
        // Bound at the first run, so a batch with nothing to draw costs no change of state.
        if (!bound) {
            glBindVertexArray(batch.vertexArray);
            bound = true;
        }
        const std::uint32_t first = batch.ranges[p].firstIndex;
        // Reaches from the first piece's start to the last one's end, bridged pieces included.
        // Ranges {0, 300}, {300, 600} and {900, 300} give 900 + 300 - 0 = 1200 indices, counted as
        // 400 triangles.
        const std::uint32_t count =
            batch.ranges[end - 1].firstIndex + batch.ranges[end - 1].indexCount - first;
        // With an element buffer bound, the pointer argument is an offset in bytes: index 900 lies
        // at 1800 with 16-bit indices and at 3600 with 32-bit ones.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), batch.indexType,
                       reinterpret_cast<void*>(IndexOffset(batch.indexType, first)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
        p = end;
    }
}

}  // namespace deepreef::gl
