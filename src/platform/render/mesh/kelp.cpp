/*
 * Grows a small clump of kelp from a seed. BuildKelp draws the number of stalks and their roots,
 * and AddStalk bends a path upward from each root, wraps a tube round it and hangs blades and
 * floats along it. One random stream runs through the whole plant, so adding, removing or moving a
 * draw changes everything after it. The detail level affects no draw, so the levels share one
 * layout and differ only in roundness.
 */
#include "platform/render/mesh/kelp.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seeded_random.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kStalk{92, 104, 38, 255};
constexpr Rgba kBladeDark{88, 120, 40, 255};
constexpr Rgba kBladeLight{150, 168, 62, 255};
constexpr Rgba kFloat{150, 132, 52, 255};
constexpr int kPathPoints = 9;

MeshData Blade(float length, float width) {
    const glm::vec2 outline[] = {
        {0.0f, 0.0f},   {0.2f * length, 0.5f * width},  {0.6f * length, 0.45f * width},
        {length, 0.0f}, {0.6f * length, -0.4f * width}, {0.2f * length, -0.45f * width}};
    return MakeFin(outline, 0.02f);
}

void AddStalk(MeshData& kelp, SeededRandom& random, const KelpParams& params, glm::vec3 root) {
    const float height = params.height * random.Range(0.75f, 1.05f);
    const float sway = random.Range(0.08f, 0.16f) * height;
    const float phase = random.Range(0.0f, 6.28f);
    std::vector<glm::vec3> path;
    std::vector<float> radii;
    for (int k = 0; k < kPathPoints; ++k) {
        const float t = static_cast<float>(k) / (kPathPoints - 1);
        // The sideways offset grows with t, so the stalk stays fixed at its root and swings widest
        // at the tip.
        path.push_back(root + glm::vec3(sway * t * std::sin(phase + 3.0f * t), height * t,
                                        sway * t * std::cos(phase + 2.0f * t)));
        radii.push_back(glm::mix(0.045f, 0.02f, t));
    }
    const Detail detail = params.detail;
    AppendMesh(kelp, MakeTube(path, radii, ByDetail(detail, 6, 5, 4)), glm::mat4(1.0f), kStalk);
    const int blades = std::clamp(params.bladesPerStalk, 1, 16);
    for (int i = 0; i < blades; ++i) {
        // Keeps blades off both root and tip: with 7 blades, t runs from 1/8 to 7/8.
        const float t = (static_cast<float>(i) + 1.0f) / (static_cast<float>(blades) + 1.0f);
        const float along = t * (kPathPoints - 1);
        // Stops at the last but one point, so path[k + 1] always exists. The first of 7 blades has
        // along = 1, exactly on point 1.
        const int k = std::min(static_cast<int>(along), kPathPoints - 2);
        const glm::vec3 at = glm::mix(path[k], path[k + 1], along - static_cast<float>(k));
        // Turning by about the golden angle keeps successive blades from lining up above each
        // other.
        const float yaw = 137.5f * static_cast<float>(i) + random.Range(-20.0f, 20.0f);
        const float rise = random.Range(40.0f, 65.0f);
        // Blades shorten towards the top: with 7 of them the last factor falls from about 1.14 to
        // 0.76.
        const float length = params.height * random.Range(0.22f, 0.3f) * (1.2f - 0.5f * t);
        MeshData blade = Blade(length, 0.28f * length);
        // Painted before placing, while z still runs from 0 at the base to the full length at the
        // tip.
        PaintVertices(blade, 0, [&](glm::vec3 p, glm::vec3) {
            return MixColor(kBladeDark, kBladeLight, p.z / length);
        });
        // A negative turn about x lifts the tip of the blade, which lies along +z.
        AppendMesh(kelp, blade, Pose(at, {-rise, yaw, 0.0f}));
        AppendMesh(kelp, MakeSphere(0.05f, ByDetail(detail, 6, 5, 4), ByDetail(detail, 4, 3, 2)),
                   Pose(at), kFloat);
    }
}

}  // namespace

MeshData BuildKelp(const KelpParams& params) {
    // The multiplication wraps modulo 2^32 and spreads neighbouring seeds far apart; the added 17
    // keeps seed 0 from starting at zero.
    SeededRandom random(params.seed * 0x9e3779b9u + 17u);
    MeshData kelp;
    const int stalks = 1 + random.Below(3);
    for (int s = 0; s < stalks; ++s) {
        const glm::vec3 root =
            s == 0 ? glm::vec3(0.0f)
                   : glm::vec3(random.Range(-0.35f, 0.35f), 0.0f, random.Range(-0.35f, 0.35f));
        AddStalk(kelp, random, params, root);
    }
    return kelp;
}

}  // namespace deepreef::mesh
