/*
 * Builds the chest body and its lid as separate meshes that share one set of size-derived
 * measures, so that they meet when the lid is placed at the hinge. The lid is an arch outline
 * extruded along x, and its bands reuse that outline slightly grown. Thin parts are offset by a
 * few millimetres from one another so that their faces do not share a plane and flicker.
 */
#include "platform/render/mesh/chest.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

struct ChestColors {
    Rgba body, seam, band, lock, keyhole;
};

ChestColors ColorsFor(ChestLook look) {
    if (look == ChestLook::Stone) {
        return {{132, 132, 124, 255},
                {98, 100, 94, 255},
                {84, 98, 84, 255},
                {168, 150, 104, 255},
                {30, 30, 30, 255}};
    }
    return {{134, 84, 42, 255},
            {94, 58, 30, 255},
            {62, 62, 70, 255},
            {226, 188, 72, 255},
            {30, 22, 14, 255}};
}

constexpr Rgba kGold{240, 200, 60, 255};
constexpr Rgba kRuby{210, 30, 60, 255};
constexpr float kBandWidth = 0.08f;
constexpr float kBandProud = 0.015f;  // how far bands stand off the surface
constexpr int kLidSteps = 8;

// Less than half the depth, so the arch is flatter than a half circle: 0.252 high over a half
// depth of 0.35 at the default size.
float LidHeight(const ChestParams& params) {
    return 0.36f * params.size.z;
}

// The lid's arch in its own zy plane, from the hinge (z = 0) over to the front edge (z = d),
// grown by `grow` and lifted off the underside by `lift`.
std::vector<glm::vec2> LidArch(const ChestParams& params, float grow, float lift) {
    const float halfDepth = 0.5f * params.size.z;
    std::vector<glm::vec2> arch;
    for (int i = 0; i <= kLidSteps; ++i) {
        const float angle = std::numbers::pi_v<float> * static_cast<float>(i) / kLidSteps;
        // z runs from -grow at the first step to d + grow at the last, nine points in all. Taking
        // lift off the sine's factor cancels it at the crown, which stays at LidHeight + grow.
        arch.emplace_back(halfDepth - (halfDepth + grow) * std::cos(angle),
                          lift + (LidHeight(params) + grow - lift) * std::sin(angle));
    }
    return arch;
}

}  // namespace

glm::vec3 ChestLidHinge(const ChestParams& params) {
    return {0.0f, params.size.y, -0.5f * params.size.z};
}

MeshData BuildChestBody(const ChestParams& params) {
    const ChestColors colors = ColorsFor(params.look);
    const glm::vec3 size = params.size;
    MeshData body;
    AppendMesh(body, MakeBox(size), Pose({0.0f, 0.5f * size.y, 0.0f}), colors.body);
    // The seams stand 0.005 proud of each side, less than kBandProud, so the bands cover them
    // where they cross.
    for (const float share : {1.0f / 3.0f, 2.0f / 3.0f}) {
        AppendMesh(body, MakeBox({size.x + 0.01f, 0.012f, size.z + 0.01f}),
                   Pose({0.0f, share * size.y, 0.0f}), colors.seam);
    }
    for (const float side : {-0.3f, 0.3f}) {
        // Its top ends 0.006 below the rim. With the 0.004 lift of the lid's bands, that leaves
        // 0.01 between the two when closed.
        AppendMesh(body, MakeBox({kBandWidth, size.y, size.z + 2.0f * kBandProud}),
                   Pose({side * size.x, 0.5f * size.y - 0.006f, 0.0f}), colors.band);
    }
    const float front = 0.5f * size.z + kBandProud;
    // The lock's back lies on the body's front face and its front 0.03 further out; the keyhole is
    // centred on that front, so half its depth shows.
    AppendMesh(body, MakeBox({0.14f, 0.14f, 0.03f}), Pose({0.0f, size.y - 0.09f, front}),
               colors.lock);
    AppendMesh(body, MakeBox({0.025f, 0.05f, 0.01f}), Pose({0.0f, size.y - 0.1f, front + 0.015f}),
               colors.keyhole);
    // A heap of treasure just proud of the top, seen once the lid swings up.
    AppendMesh(body, MakeEllipsoid({0.4f * size.x, 0.07f, 0.36f * size.z}, 10, 5),
               Pose({0.0f, size.y, 0.0f}), kGold);
    AppendMesh(body, MakeGem(0.05f, 0.025f, 0.05f, 6),
               Pose({0.12f * size.x, size.y + 0.08f, 0.05f}), kRuby);
    return body;
}

MeshData BuildChestLid(const ChestParams& params) {
    const ChestColors colors = ColorsFor(params.look);
    MeshData lid;
    AppendMesh(lid, MakePrism(LidArch(params, 0.0f, 0.0f), params.size.x), glm::mat4(1.0f),
               colors.body);
    const std::vector<glm::vec2> bandArch = LidArch(params, kBandProud, 0.004f);
    for (const float side : {-0.3f, 0.3f}) {
        AppendMesh(lid, MakePrism(bandArch, kBandWidth), Pose({side * params.size.x, 0.0f, 0.0f}),
                   colors.band);
    }
    // The clasp hangs from 0.02 above the lid's underside to 0.1 below it. Its back is 0.035 in
    // front of the closed body, just clear of the lock and the keyhole.
    AppendMesh(lid, MakeBox({0.1f, 0.12f, 0.02f}),
               Pose({0.0f, -0.04f, params.size.z + kBandProud + 0.03f}), colors.lock);
    return lid;
}

}  // namespace deepreef::mesh
