// The 3D view: every running MeshRenderer inside the camera's frustum and not lost in its fog,
// at the level of detail its size on screen calls for (mesh/detail.h), grouped by model so that
// each kind, variant and level is one instanced draw; a model cut into pieces draws only the
// pieces in view, and the natural scenery is merged per kind and level (static_scenery.h). Opaque
// models first, then (once the backdrop has filled the rest) see-through ones (a tint alpha below
// 1) and water surfaces blended on top, with the camera's endless sea when it asks for one. Buffers
// are kept between frames.
#pragma once

#include <array>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/static_scenery.h"

namespace deepreef::gl {

struct PassStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int triangles = 0;
    std::array<int, mesh::kDetailCount> instancesAtDetail{};  // by mesh::Detail

    PassStats& operator+=(const PassStats& other);
};

class WorldPass {
public:
    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;

    [[nodiscard]] bool Init();
    // Gathers and uploads the frame's models, then draws the opaque ones (depth written).
    PassStats DrawOpaque(const FrameView& view);
    // The see-through models and the water over what is drawn; after the backdrop.
    PassStats DrawBlended(const FrameView& view);
    std::size_t cachedMeshes() const { return meshes_.size(); }

private:
    // Water has a program for each side it is seen from, so that no pixel pays for the other.
    enum class Layer : std::uint8_t { Opaque, SeeThrough, WaterFromAbove, WaterFromBelow };
    struct Item {
        Layer layer;
        mesh::Detail detail;
        std::uint64_t key;
        const GpuMesh* mesh;
        std::uint32_t instance;
        std::uint64_t pieces;  // of a cut model, those in view: one bit each
    };

    static Layer WaterLayer(float surfaceY, const FrameView& view);
    void Gather(const FrameView& view, PassStats& stats);
    void AddSea(const FrameView& view);
    void Upload();
    void SetSceneUniforms(const Program& program, const FrameView& view) const;
    void DrawLayer(Layer layer, PassStats& stats);
    static void DrawPieces(const GpuMesh& mesh, std::uint64_t pieces, PassStats& stats);

    Program world_;
    Program waterFromAbove_;
    Program waterFromBelow_;
    MeshCache meshes_;
    StaticScenery scenery_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Item> items_;
    std::vector<InstanceData> gathered_;
    std::vector<InstanceData> sorted_;
};

}  // namespace deepreef::gl
