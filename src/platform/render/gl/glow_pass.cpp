/*
 * Adds the running glows to the picture in one pass. Draw drops the glows that cannot show, sorts
 * the rest by mesh key so that equal meshes lie side by side, uploads their instance data in that
 * same order and issues one instanced draw for each run of one mesh. Init has to succeed before
 * the first Draw, because it builds the program and creates the instance buffer that Draw fills.
 */
#include "platform/render/gl/glow_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/glow_shaders.h"
#include "platform/render/glow_renderer.h"
#include "platform/scene/transform.h"

namespace deepreef::gl {
namespace {

// The first three columns are the model's axes after scaling and rotation, so the longest one is
// the greatest stretch. A scale of (1, 4, 2) gives sqrt(max(1, 16, 4)) = 4; comparing squares
// leaves a single root to take.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(vec3(m[0]), vec3(m[0])), glm::dot(vec3(m[1]), vec3(m[1])),
                               glm::dot(vec3(m[2]), vec3(m[2]))}));
}

}  // namespace

GlowPass::~GlowPass() {
    // Still 0 when Init failed or was never called; no GL call is made for the buffer then.
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlowPass::Init() {
    if (!program_.Build("glow", shaders::kGlowVertex, {shaders::kGlowFragment})) return false;
    glGenBuffers(1, &instanceBuffer_);
    items_.reserve(64);
    sorted_.reserve(64);
    return true;
}

PassStats GlowPass::Draw(const FrameView& view) {
    PassStats stats;
    items_.clear();
    const std::array<vec4, 6> frustum = FrustumPlanes(view.viewProjection);
    // Past this distance the fog's share leaves less than one level of 255.
    const float fogReach =
        view.fogDensity > 0 ? std::log(255.0f) / (view.fogDensity * kThroughFog) : 1e30f;
    for (const GlowRenderer* g : GlowRenderer::Running()) {
        if (!g->visible) continue;
        // The item keeps this address until the draws below. Later Get calls may add meshes, but
        // an unordered_map leaves its elements in place when it grows.
        const GpuMesh& mesh = meshes_.Get(g->mesh, g->variant);
        const glm::mat4& model = g->transform().localToWorld();
        const vec3 centre = vec3(model * vec4(mesh.boundsCentre, 1));
        const float radius = mesh.boundsRadius * MaxScale(model);
        // Fog is judged at the sphere's nearest point, so a large glow stays while its near side
        // can still show. A density of 0.02 gives a reach of 5.54 / (0.02 * 0.2), about 1385
        // units.
        if (!SphereInFrustum(frustum, centre, radius) ||
            glm::distance(centre, view.eye) - radius > fogReach) {
            ++stats.culled;
            continue;
        }
        // glm stores columns; after the transpose, rows[0] to rows[2] are the rows that the vertex
        // shader multiplies by the position.
        const glm::mat4 rows = glm::transpose(model);
        items_.push_back({MeshCache::Key(g->mesh, g->variant, mesh::Detail::Full),
                          &mesh,
                          {{rows[0], rows[1], rows[2]},
                           vec4(g->color.r, g->color.g, g->color.b, g->color.a),
                           vec4(0)}});  // glows are unlit: no rim
    }
    if (items_.empty()) return stats;

    // Added light sums to the same picture in any order, so the glows can be sorted by mesh rather
    // than by distance.
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.key < b.key; });
    sorted_.clear();
    for (const Item& item : items_) sorted_.push_back(item.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Capacity counts instances and never shrinks: 3 glows reserve 16, 40 reserve 80, and up to 80
    // then reuse that storage.
    if (sorted_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(sorted_.size() * 2, 16);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(sorted_.size() * sizeof(InstanceData)), sorted_.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    // Both sides: a column seen from inside still glows.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour is source plus destination, unscaled, since the shader has already applied the
    // strength; alpha keeps the destination's value.
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    program_.Use();
    SetUniform(program_.Uniform("uViewProjection"), view.viewProjection);
    SetUniform(program_.Uniform("uEye"), view.eye);
    SetUniform(program_.Uniform("uFogDensity"), view.fogDensity);
    SetUniform(program_.Uniform("uThroughFog"), kThroughFog);
    SetUniform(program_.Uniform("uNearFadeStart"), kNearFadeStart);
    SetUniform(program_.Uniform("uNearFadeEnd"), kNearFadeEnd);
    for (std::size_t i = 0; i < items_.size();) {
        std::size_t end = i + 1;
        while (end < items_.size() && items_[end].mesh == items_[i].mesh) ++end;
        const GpuMesh& mesh = *items_[i].mesh;
        const auto count = static_cast<int>(end - i);
        glBindVertexArray(mesh.vertexArray);
        // Works because sorted_ has the order of items_, and because the instance buffer is still
        // bound: binding a vertex array does not change GL_ARRAY_BUFFER.
        MeshCache::BindInstances(i);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, count);
        ++stats.drawCalls;
        stats.instances += count;
        stats.instancesAtDetail[static_cast<std::size_t>(mesh::Detail::Full)] += count;
        stats.triangles += count * mesh.indexCount / 3;
        i = end;
    }
    glBindVertexArray(0);
    // Left off, the depth mask would also keep a later glClear from clearing the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

}  // namespace deepreef::gl
