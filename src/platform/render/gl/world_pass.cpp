/*
 * Turns the running mesh renderers into sorted, instanced draws. DrawOpaque starts the frame:
 * Gather culls the models and fills items_ and gathered_, AddSea may append the sea, and Upload
 * sorts the items and writes their instances in the same order. DrawLayer then walks the items
 * once per layer, using an item's position as its place in the instance buffer. DrawBlended draws
 * from those same items and instances, so it must follow DrawOpaque with the same view.
 */
#include "platform/render/gl/world_pass.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/shaders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace deepreef::gl {
namespace {

// The built-in water mesh is 240 units across.
constexpr float kWaterMeshSize = 240;

// The length of the longest transformed axis. Under uneven scaling a bounding sphere must grow by
// the largest factor to still hold the model: scales of 1, 3 and 2 give 3.
float MaxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(vec3(m[0]), vec3(m[0])), glm::dot(vec3(m[1]), vec3(m[1])),
                               glm::dot(vec3(m[2]), vec3(m[2]))}));
}

// glm stores columns, so the transpose makes each vec4 a row, with the translation in its w. The
// fourth row is left out, which is right only for affine transforms, where it is 0, 0, 0, 1.
InstanceData Instance(const glm::mat4& model, vec4 tint, vec4 rim = vec4(0)) {
    const glm::mat4 rows = glm::transpose(model);
    return {{rows[0], rows[1], rows[2]}, tint, rim};
}

// The level a model is drawn at, for kinds that have coarser builds: by how much of it shows
// through the fog at its size on screen. Distance, not depth, so turning the camera never
// changes it.
mesh::Detail DetailFor(mesh::MeshKind kind, float radius, float distance, const FrameView& view) {
    if (!mesh::HasLowDetail(kind)) return mesh::Detail::Full;
    // Taking the finer of the two stops a distant model from asking for a level coarser than its
    // kind has.
    return mesh::Finer(mesh::DetailForScreenRadius(VisibleScreenRadius(view, radius, distance)),
                       mesh::CoarsestDetail(kind));
}

// Which pieces of a cut model are in view and not lost in the fog, one bit each.
std::uint64_t PiecesInView(const GpuMesh& mesh, const glm::mat4& model, float scale,
                           const std::array<vec4, 6>& frustum, vec3 eye, float fogReach) {
    // One bit per piece limits a cut model to 64 pieces; a shift by 64 or more would be undefined.
    std::uint64_t inView = 0;
    for (std::size_t p = 0; p < mesh.pieces.size(); ++p) {
        const vec3 centre = vec3(model * vec4(mesh.pieces[p].centre, 1));
        const float radius = mesh.pieces[p].radius * scale;
        if (SphereInFrustum(frustum, centre, radius) &&
            glm::distance(centre, eye) - radius <= fogReach)
            inView |= std::uint64_t{1} << p;
    }
    return inView;
}

bool HasPiece(std::uint64_t pieces, std::size_t p) {
    return ((pieces >> p) & 1u) != 0;
}

}  // namespace

// A surface is seen from one side wherever it shows: the camera's side of its top.
WorldPass::Layer WorldPass::WaterLayer(float surfaceY, const FrameView& view) {
    return view.eye.y >= surfaceY ? Layer::WaterFromAbove : Layer::WaterFromBelow;
}

PassStats& PassStats::operator+=(const PassStats& other) {
    drawCalls += other.drawCalls;
    instances += other.instances;
    culled += other.culled;
    triangles += other.triangles;
    for (std::size_t d = 0; d < instancesAtDetail.size(); ++d)
        instancesAtDetail[d] += other.instancesAtDetail[d];
    return *this;
}

WorldPass::~WorldPass() {
    if (instanceBuffer_ != 0) glDeleteBuffers(1, &instanceBuffer_);
}

bool WorldPass::Init() {
    if (!world_.Build("world", shaders::kWorldVertex,
                      {shaders::kSceneCommon, shaders::kWorldFragment}))
        return false;
    if (!waterFromAbove_.Build("water from above", shaders::kWaterVertex,
                               {shaders::kSceneCommon, shaders::kWaterFromAboveFragment}))
        return false;
    if (!waterFromBelow_.Build("water from below", shaders::kWaterVertex,
                               {shaders::kSceneCommon, shaders::kWaterFromBelowFragment}))
        return false;
    glGenBuffers(1, &instanceBuffer_);
    items_.reserve(2048);
    gathered_.reserve(2048);
    sorted_.reserve(2048);
    return true;
}

// Fills the frame's item and instance lists, and tells the merged scenery what was seen. Items
// keep pointers to cached models, so those must stay in place until DrawBlended is done.
void WorldPass::Gather(const FrameView& view, PassStats& stats) {
    items_.clear();
    gathered_.clear();
    scenery_.BeginFrame();
    const std::array<vec4, 6> frustum = FrustumPlanes(view.viewProjection);
    // Past this distance the fog leaves less than one level of 255 of a model's own colour.
    const float fogReach = view.fogDensity > 0 ? std::log(255.0f) / view.fogDensity : 1e30f;
    for (const MeshRenderer* r : MeshRenderer::Running()) {
        if (!r->visible) continue;
        const GpuMesh& full = meshes_.Get(r->mesh, r->variant);
        const glm::mat4& model = r->transform().localToWorld();
        const vec3 centre = vec3(model * vec4(full.boundsCentre, 1));
        const float scale = MaxScale(model);
        const float radius = full.boundsRadius * scale;
        const float distance = glm::distance(centre, view.eye);
        const bool inFrustum = SphereInFrustum(frustum, centre, radius);
        // The fog test measures to the near side of the bounding sphere. With a density of 0.05
        // the reach is 5.54 / 0.05, about 111, so a model of radius 5 is kept until its centre is
        // about 116 away.
        if (!inFrustum || distance - radius > fogReach) {
            // Scenery lost in the fog but inside the frustum is left unmarked: its triangles would
            // not be clipped away, so a run must not be drawn across it.
            if (!inFrustum && StaticScenery::IsScenery(*r)) scenery_.MarkOutOfFrustum(*r);
            ++stats.culled;
            continue;
        }
        // Water is tested first, so a water surface with a low alpha still gets a water program.
        // The 0.999 lets an alpha a rounding error below 1 count as opaque.
        const Layer layer = r->mesh == mesh::MeshKind::WaterSurface ? WaterLayer(model[3].y, view)
                            : r->color.a < 0.999f                   ? Layer::SeeThrough
                                                                    : Layer::Opaque;
        const mesh::Detail detail = DetailFor(r->mesh, radius, distance, view);
        // Scenery is counted here and makes no item, since DrawLayer, which counts the other
        // models, never meets it.
        if (StaticScenery::IsScenery(*r)) {
            scenery_.MarkInView(*r, detail);
            ++stats.instances;
            ++stats.instancesAtDetail[static_cast<std::size_t>(detail)];
            continue;
        }
        const GpuMesh& drawn =
            detail == mesh::Detail::Full ? full : meshes_.Get(r->mesh, r->variant, detail);
        const std::uint64_t pieces =
            drawn.pieces.empty() ? 0
                                 : PiecesInView(drawn, model, scale, frustum, view.eye, fogReach);
        // The whole model's sphere can touch the view while none of its pieces do.
        if (!drawn.pieces.empty() && pieces == 0) {
            ++stats.culled;
            continue;
        }
        // The index is taken before the instance is appended below, so it points at that instance.
        items_.push_back({layer, detail, MeshCache::Key(r->mesh, r->variant, detail), &drawn,
                          static_cast<std::uint32_t>(gathered_.size()), pieces});
        gathered_.push_back(Instance(model, vec4(r->color.r, r->color.g, r->color.b, r->color.a),
                                     vec4(r->rim.r, r->rim.g, r->rim.b, r->rim.a)));
    }
}

// Widens the water mesh sideways only, leaving its heights alone. A far clip of 600 gives a spread
// of 5, so the mesh is 1200 across and its edges lie 600 from the eye.
void WorldPass::AddSea(const FrameView& view) {
    const GpuMesh& mesh = meshes_.Get(mesh::MeshKind::WaterSurface, 0);
    // Centred under the eye and reaching the far clip: the sea never ends.
    const float spread = 2.0f * view.farClip / kWaterMeshSize;
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1), vec3(view.eye.x, view.waterLevel, view.eye.z)),
                   vec3(spread, 1, spread));
    items_.push_back({WaterLayer(view.waterLevel, view), mesh::Detail::Full, 0, &mesh,
                      static_cast<std::uint32_t>(gathered_.size()), 0});
    gathered_.push_back(Instance(model, vec4(1)));
}

void WorldPass::Upload() {
    // Within a layer, cut models (the seabed, behind everything else) come last: the depth test
    // then skips their pixels under the models already drawn instead of shading them twice.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Sorting by key brings equal models together, which DrawLayer needs to draw them as one
        // batch.
        const auto order = [](const Item& i) {
            return std::tuple(i.layer, !i.mesh->pieces.empty(), i.key);
        };
        return order(a) < order(b);
    });
    // Instances are copied in item order, so that sorted_[i] belongs to items_[i] and a batch's
    // instances are contiguous.
    sorted_.clear();
    for (const Item& item : items_) sorted_.push_back(gathered_[item.instance]);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = sorted_.size() * sizeof(InstanceData);
    if (sorted_.size() > instanceCapacity_) {
        // Doubling leaves room for later frames: 300 instances reserve 600, while 100 get the
        // minimum of 256.
        instanceCapacity_ = std::max<std::size_t>(sorted_.size() * 2, 256);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sorted_.data());
}

// Uniforms belong to a program, so this runs for each one before its layers are drawn. It also
// leaves that program in use.
void WorldPass::SetSceneUniforms(const Program& p, const FrameView& v) const {
    p.Use();
    SetUniform(p.Uniform("uViewProjection"), v.viewProjection);
    SetUniform(p.Uniform("uEye"), v.eye);
    // The view's axes in the world, scaled so that a pixel's ray reaches one unit ahead.
    const vec3 right(v.view[0][0], v.view[1][0], v.view[2][0]);
    const vec3 up(v.view[0][1], v.view[1][1], v.view[2][1]);
    // Taken without a minus sign because the left-handed view looks along its positive z.
    const vec3 forward(v.view[0][2], v.view[1][2], v.view[2][2]);
    const vec3 perNdcX = right / v.projection[0][0];
    const vec3 perNdcY = up / v.projection[1][1];
    // The ray through the viewport's lower left corner, at -1, -1 in normalised coordinates. That
    // range is 2 wide, so in a viewport 1920 wide each pixel steps by 2 / 1920 of perNdcX.
    SetUniform(p.Uniform("uRayOrigin"), forward - perNdcX - perNdcY);
    SetUniform(p.Uniform("uRayPerPixelX"), perNdcX * (2.0f / v.viewport.x));
    SetUniform(p.Uniform("uRayPerPixelY"), perNdcY * (2.0f / v.viewport.y));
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

// Draws each run of items sharing a layer and a model. If items 0 to 2 use one uncut model and 3
// and 4 another, that makes two draws, of 3 and 2 instances, starting at instances 0 and 3. The
// caller sets the program and state first.
void WorldPass::DrawLayer(Layer layer, PassStats& stats) {
    for (std::size_t i = 0; i < items_.size();) {
        std::size_t end = i + 1;
        while (end < items_.size() && items_[end].layer == items_[i].layer &&
               items_[end].mesh == items_[i].mesh)
            ++end;
        if (items_[i].layer == layer) {
            const GpuMesh& mesh = *items_[i].mesh;
            const auto count = static_cast<int>(end - i);
            glBindVertexArray(mesh.vertexArray);
            if (mesh.pieces.empty()) {
                MeshCache::BindInstances(i);
                glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                                        count);
                ++stats.drawCalls;
                stats.triangles += count * mesh.indexCount / 3;
            } else {
                // Each instance of a cut model has its own pieces in view, so they can't share one
                // instanced draw.
                for (std::size_t k = i; k < end; ++k) {
                    MeshCache::BindInstances(k);
                    DrawPieces(mesh, items_[k].pieces, stats);
                }
            }
            stats.instances += count;
            stats.instancesAtDetail[static_cast<std::size_t>(items_[i].detail)] += count;
        }
        i = end;
    }
    glBindVertexArray(0);
}

// Each run of neighbouring pieces in view is one draw, bridging gaps of up to kMostPiecesBridged.
void WorldPass::DrawPieces(const GpuMesh& mesh, std::uint64_t pieces, PassStats& stats) {
    for (std::size_t p = 0; p < mesh.pieces.size();) {
        if (!HasPiece(pieces, p)) {
            ++p;
            continue;
        }
        // The search limit moves with end. With a bridge of 1, pieces 0, 2 and 5 in view make two
        // draws: 0 to 2, including the unseen 1, and then 5 alone.
        std::size_t end = p + 1;
        for (std::size_t next = end; next < mesh.pieces.size() && next <= end + kMostPiecesBridged;
             ++next) {
            if (HasPiece(pieces, next)) end = next + 1;
        }
        // One range covers the run, so pieces must lie in the index buffer in order and without
        // gaps.
        const std::uint32_t first = mesh.pieces[p].firstIndex;
        const std::uint32_t count =
            mesh.pieces[end - 1].firstIndex + mesh.pieces[end - 1].indexCount - first;
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), mesh.indexType,
                                reinterpret_cast<void*>(mesh.IndexOffset(first)), 1);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(count / 3);
        p = end;
    }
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
    // Merged scenery goes ahead of the opaque layer, so that it too is in the depth buffer before
    // the cut models that end that layer.
    scenery_.Draw(stats);
    DrawLayer(Layer::Opaque, stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

PassStats WorldPass::DrawBlended(const FrameView& view) {
    PassStats stats;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Blended surfaces are still hidden by solid models but write no depth, so they don't hide one
    // another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Which face is culled is not set here; it carries over from DrawOpaque.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    SetSceneUniforms(world_, view);
    DrawLayer(Layer::SeeThrough, stats);
    // Water is seen from both sides.
    glDisable(GL_CULL_FACE);
    SetSceneUniforms(waterFromAbove_, view);
    DrawLayer(Layer::WaterFromAbove, stats);
    SetSceneUniforms(waterFromBelow_, view);
    DrawLayer(Layer::WaterFromBelow, stats);
    // Depth clears obey the mask as well, so leaving it off would stop a later clear from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    return stats;
}

}  // namespace deepreef::gl
