// The glows (GlowRenderer): after every solid and see-through model and the water, each running
// glow inside the camera's frustum is added to the picture, tested against the depth the solid
// models left but writing none, so that glows overlap without hiding each other. Glows of one
// model share one instanced draw. Unlike the world pass, fog culls them only where even its
// reduced share leaves nothing of them. Buffers are kept between frames.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/frame_view.h"
#include "platform/render/gl/gl_program.h"
#include "platform/render/gl/mesh_cache.h"
#include "platform/render/gl/world_pass.h"

namespace deepreef::gl {

class GlowPass {
public:
    GlowPass() = default;
    ~GlowPass();
    GlowPass(const GlowPass&) = delete;
    GlowPass& operator=(const GlowPass&) = delete;

    [[nodiscard]] bool Init();
    PassStats Draw(const FrameView& view);

    // The share of the fog's density that glows are dimmed by.
    static constexpr float kThroughFog = 0.2f;
    // Glows fade in between these distances from the eye (world units).
    static constexpr float kNearFadeStart = 2.0f;
    static constexpr float kNearFadeEnd = 10.0f;

private:
    struct Item {
        std::uint64_t key;
        const GpuMesh* mesh;
        InstanceData instance;
    };

    Program program_;
    MeshCache meshes_;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    std::vector<Item> items_;
    std::vector<InstanceData> sorted_;
};

}  // namespace deepreef::gl
