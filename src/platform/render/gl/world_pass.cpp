#include "platform/render/gl/world_pass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/shaders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace deepreef::gl {
namespace {

// The built-in water mesh is 240 units across.
constexpr float kWaterMeshSize = 240;

float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(vec3(m[0]), vec3(m[0])), glm::dot(vec3(m[1]), vec3(m[1])),
                               glm::dot(vec3(m[2]), vec3(m[2]))}));
}

InstanceData Instance(const glm::mat4& model, vec4 tint) {
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    return {model, {vec4(normal[0], 0), vec4(normal[1], 0), vec4(normal[2], 0)}, tint};
}

}  // namespace

WorldPass::~WorldPass() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool WorldPass::Init() {
    if (!world_.Build("world", shaders::kWorldVertex,
                      {shaders::kSceneCommon, shaders::kWorldFragment}))
        return false;
    if (!water_.Build("water", shaders::kWorldVertex,
                      {shaders::kSceneCommon, shaders::kWaterFragment}))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    items_.reserve(2048);
    gathered_.reserve(2048);
    sorted_.reserve(2048);
    return true;
}

void WorldPass::Gather(const FrameView& view, PassStats& stats) {
    items_.clear();
    gathered_.clear();
    const std::array<vec4, 6> frustum = FrustumPlanes(view.viewProjection);
    // Past this distance the fog leaves less than one level of 255 of a model's own colour.
    const float fogReach = view.fogDensity > 0 ? std::log(255.0f) / view.fogDensity : 1e30f;
    for (const MeshRenderer* r : MeshRenderer::Running()) {
        if (!r->visible) continue;
        const GpuMesh& mesh = meshes_.Get(r->mesh, r->variant);
        const glm::mat4& model = r->transform().localToWorld();
        const vec3 centre = vec3(model * vec4(mesh.boundsCentre, 1));
        const float radius = mesh.boundsRadius * MaxScale(model);
        if (!SphereInFrustum(frustum, centre, radius) ||
            glm::distance(centre, view.eye) - radius > fogReach) {
            ++stats.culled;
            continue;
        }
        const Layer layer = r->mesh == mesh::MeshKind::WaterSurface ? Layer::Water
                            : r->color.a < 0.999f                   ? Layer::SeeThrough
                                                                    : Layer::Opaque;
        items_.push_back({layer, MeshCache::Key(r->mesh, r->variant), &mesh,
                          static_cast<std::uint32_t>(gathered_.size())});
        gathered_.push_back(Instance(model, vec4(r->color.r, r->color.g, r->color.b, r->color.a)));
    }
}

void WorldPass::AddSea(const FrameView& view) {
    const GpuMesh& mesh = meshes_.Get(mesh::MeshKind::WaterSurface, 0);
    // Centred under the eye and reaching the far clip: the sea never ends.
    const float spread = 2.0f * view.farClip / kWaterMeshSize;
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1), vec3(view.eye.x, view.waterLevel, view.eye.z)),
                   vec3(spread, 1, spread));
    items_.push_back({Layer::Water, 0, &mesh, static_cast<std::uint32_t>(gathered_.size())});
    gathered_.push_back(Instance(model, vec4(1)));
}

void WorldPass::Upload() {
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.key < b.key;
    });
    sorted_.clear();
    for (const Item& item : items_) sorted_.push_back(gathered_[item.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = sorted_.size() * sizeof(InstanceData);
    if (sorted_.size() > instanceCapacity_) {
        instanceCapacity_ = std::max<std::size_t>(sorted_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
}

void WorldPass::SetSceneUniforms(const Program& p, const FrameView& v) const {
    p.Use();
    SetUniform(p.Uniform("uViewProjection"), v.viewProjection);
    SetUniform(p.Uniform("uEye"), v.eye);
    SetUniform(p.Uniform("uLightDirection"), v.lightDirection);
    SetUniform(p.Uniform("uLightColor"), v.lightColor);
    SetUniform(p.Uniform("uAmbient"), v.ambient);
    SetUniform(p.Uniform("uFogColor"), v.fogColor);
    SetUniform(p.Uniform("uSkyColor"), v.clearColor);
    SetUniform(p.Uniform("uFogDensity"), v.fogDensity);
    SetUniform(p.Uniform("uTime"), v.time);
    SetUniform(p.Uniform("uWaterLevel"), v.waterLevel);
    SetUniform(p.Uniform("uUnderwater"), v.underwater ? 1 : 0);
}

void WorldPass::DrawLayer(Layer layer, PassStats& stats) {
    for (std::size_t i = 0; i < items_.size();) {
        std::size_t end = i + 1;
        while (end < items_.size() && items_[end].layer == items_[i].layer &&
               items_[end].mesh == items_[i].mesh)
            ++end;
        if (items_[i].layer == layer) {
            glBindVertexArray(items_[i].mesh->vertexArray);
            MeshCache::BindInstances(i);
            glDrawElementsInstanced(GL_TRIANGLES, items_[i].mesh->indexCount, GL_UNSIGNED_INT,
                                    nullptr, static_cast<GLsizei>(end - i));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(end - i);
        }
        i = end;
    }
    glBindVertexArray(0);
}

PassStats WorldPass::DrawOpaque(const FrameView& view) {
    PassStats stats;
    Gather(view, stats);
    if (view.seaSurface) AddSea(view);
    Upload();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The models are wound outward in right-handed terms; the left-handed projection shows
    // their outsides clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    SetSceneUniforms(world_, view);
    DrawLayer(Layer::Opaque, stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

PassStats WorldPass::DrawBlended(const FrameView& view) {
    PassStats stats;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    SetSceneUniforms(world_, view);
    DrawLayer(Layer::SeeThrough, stats);
    // Water is seen from both sides.
    glDisable(GL_CULL_FACE);
    SetSceneUniforms(water_, view);
    DrawLayer(Layer::Water, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

}  // namespace deepreef::gl
