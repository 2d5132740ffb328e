// The natural scenery (rock, coral, kelp: seeded kinds drawn whole) merged into one world-space
// model per kind and level of detail, so that the scenery in view costs a few draws rather than
// one per seed. Each merged model holds every opaque piece of scenery of its kind in an order
// that keeps neighbours on the seabed close in the buffer, each a contiguous index range with its
// transform, tint and rim baked into its vertices; a run of them in view is one draw. Built again
// whenever the running scenery changes (loaded, moved, recoloured or gone).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_api.h"
#include "platform/render/mesh/detail.h"

namespace deepreef {
class MeshRenderer;
}

namespace deepreef::gl {

struct PassStats;

class StaticScenery {
public:
    StaticScenery() = default;
    ~StaticScenery();
    StaticScenery(const StaticScenery&) = delete;
    StaticScenery& operator=(const StaticScenery&) = delete;

    // Whether a renderer's model is drawn through the merged scenery rather than on its own.
    static bool IsScenery(const MeshRenderer& renderer);
    // Builds the merged models again if the running scenery differs from what they hold, and
    // forgets the last frame's views.
    void BeginFrame();
    // What the frame's culling found for a piece of scenery.
    void MarkInView(const MeshRenderer& renderer, mesh::Detail detail);
    void MarkOutOfFrustum(const MeshRenderer& renderer);
    // The scenery in view, opaque; the world program is in use.
    void Draw(PassStats& stats) const;

private:
    // What a piece of scenery is this frame: the index of the level it is in view at, or one of
    // these. Pieces out of the frustum may be drawn within a run (the driver drops their
    // triangles before setting them up); the others never.
    using Seen = std::uint8_t;
    static constexpr Seen kNotSeen = 0xff;
    static constexpr Seen kOutOfFrustum = 0xfe;
    struct Range {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    struct Batch {
        mesh::Detail detail;
        std::uint32_t firstModel = 0;  // into seen_: this kind's pieces, in buffer order
        std::uint32_t modelCount = 0;
        std::vector<Range> ranges;  // one per piece
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLenum indexType = 0;
    };

    static std::uint64_t Signature();
    void Rebuild();
    void Release();
    void Mark(const MeshRenderer& renderer, Seen seen);
    void DrawBatch(const Batch& batch, PassStats& stats) const;

    std::uint64_t signature_ = 0;
    std::unordered_map<const MeshRenderer*, std::uint32_t> slots_;
    std::vector<Seen> seen_;  // by slot
    std::vector<Batch> batches_;
};

}  // namespace deepreef::gl
