// Valuables: gem, necklace, ingots, jewellery box, potion.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/mesh/pickups.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kGold{236, 190, 56, 255};
constexpr Rgba kGemColors[kGemColorways] = {{220, 30, 60, 255},  {40, 200, 90, 255},
                                            {40, 90, 230, 255},  {160, 70, 220, 255},
                                            {250, 190, 40, 255}, {226, 240, 255, 255}};

// An out-of-range colorway is clamped to the nearest entry. The gem choices below rely on this
// too, as they compute their index.
template <std::size_t N>
Rgba Pick(const Rgba (&colors)[N], int colorway) {
    return colors[std::clamp(colorway, 0, static_cast<int>(N) - 1)];
}

}  // namespace

MeshData BuildGem(const PickupParams& params) {
    MeshData gem;
    // The lift equals MakeGem's third argument, 0.22, just as the pendant of the necklace is
    // lifted by its 0.07; change the two together.
    AppendMesh(gem, MakeGem(0.2f, 0.1f, 0.22f, 8), Pose({0.0f, 0.22f, 0.0f}),
               Pick(kGemColors, params.colorway));
    return gem;
}

MeshData BuildNecklace(const PickupParams& params) {
    constexpr Rgba kBeads[kNecklaceColorways] = {
        {240, 236, 226, 255}, {236, 190, 56, 255}, {232, 100, 86, 255}};
    const Rgba bead = Pick(kBeads, params.colorway);
    // Count, ring and bead size belong together: neighbouring centres are 2 * 0.18 * sin(pi / 16)
    // = 0.070 apart and a bead is 0.068 wide, so the beads almost touch. More or larger beads
    // would run into each other.
    constexpr int kBeadCount = 16;
    constexpr float kRing = 0.18f;
    constexpr float kBead = 0.034f;
    MeshData necklace;
    for (int i = 0; i < kBeadCount; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kBeadCount;
        // Bead 0 lies at -z and bead 8 at +z, where the pendant hangs. A height of one bead radius
        // rests the beads on y = 0.
        const glm::vec3 at(kRing * std::sin(angle), kBead, -kRing * std::cos(angle));
        AppendMesh(necklace, MakeSphere(kBead, 6, 4), Pose(at), bead);
    }
    AppendMesh(necklace, MakeTorus(0.035f, 0.01f, 8, 4), Pose({0.0f, 0.012f, kRing + 0.04f}),
               kGold);
    // The first colorway takes gem colour 2 and the others take colour 0.
    AppendMesh(necklace, MakeGem(0.06f, 0.03f, 0.07f, 6), Pose({0.0f, 0.07f, kRing + 0.11f}),
               Pick(kGemColors, params.colorway == 0 ? 2 : 0));
    return necklace;
}

MeshData BuildIngot(const PickupParams& params) {
    constexpr Rgba kMetals[kIngotColorways] = {
        {240, 196, 60, 255}, {206, 210, 218, 255}, {196, 124, 70, 255}};
    const Rgba metal = Pick(kMetals, params.colorway);
    // A four-sided lathe is a square frustum; turned and stretched it becomes a bar.
    const glm::vec2 outline[] = {{0.1f, 0.0f}, {0.075f, 0.08f}};
    const MeshData bar = FlatShaded(MakeLathe(LatheProfile(outline), 4));
    const glm::vec3 stretch(2.0f, 1.0f, 1.0f);
    MeshData ingots;
    for (const float z : {-0.08f, 0.08f}) {
        // The right-hand pose turns the square by 45 degrees first, so that its sides face the
        // axes, and then the stretch doubles it along x to about 0.283 by 0.141. Stretching before
        // turning would give a lozenge. With centres at z = -0.08 and 0.08, a gap of about 0.019
        // stays between the two bars.
        AppendMesh(
            ingots, bar,
            Pose({0.0f, 0.0f, z}, {0.0f, 0.0f, 0.0f}, stretch) * Pose({}, {0.0f, 45.0f, 0.0f}),
            metal);
    }
    // Raised by one bar height, 0.08, and turned 90 degrees after the stretch, so the third bar
    // lies across the two below.
    AppendMesh(
        ingots, bar,
        Pose({0.0f, 0.08f, 0.0f}, {0.0f, 90.0f, 0.0f}, stretch) * Pose({}, {0.0f, 45.0f, 0.0f}),
        metal);
    return ingots;
}

MeshData BuildJewelleryBox(const PickupParams& params) {
    constexpr Rgba kCases[kJewelleryBoxColorways] = {
        {150, 24, 50, 255}, {36, 52, 150, 255}, {40, 30, 34, 255}};
    const Rgba box = Pick(kCases, params.colorway);
    const glm::vec3 size(0.36f, 0.16f, 0.26f);
    MeshData jewellery;
    // The body's underside is lifted to 0.03, while the feet are 0.05 high, so their tops sink
    // into the body and their bottoms touch y = 0.
    const float base = 0.03f;
    AppendMesh(jewellery, MakeBox(size), Pose({0.0f, base + 0.5f * size.y, 0.0f}), box);
    AppendMesh(jewellery, MakeBox({size.x + 0.02f, 0.02f, size.z + 0.02f}),
               Pose({0.0f, base + size.y, 0.0f}), kGold);
    AppendMesh(jewellery, MakeBox({size.x + 0.02f, 0.02f, size.z + 0.02f}),
               Pose({0.0f, base + 0.01f, 0.0f}), kGold);
    // Seven points of a flattened half circle as a (z, y) outline, from the back edge at z = -0.13
    // over a crest of 0.07 to the front edge at 0.13. The prism carries this profile along the
    // box's width.
    std::vector<glm::vec2> dome;
    for (int i = 0; i <= 6; ++i) {
        const float angle = kPi * static_cast<float>(i) / 6.0f;
        dome.emplace_back(-0.5f * size.z * std::cos(angle), 0.07f * std::sin(angle));
    }
    // The extra 0.01 is half the thickness of the upper gold trim, so the lid starts on the trim's
    // top face at y = 0.2 and its crest is at 0.27.
    AppendMesh(jewellery, MakePrism(dome, size.x), Pose({0.0f, base + size.y + 0.01f, 0.0f}), box);
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            AppendMesh(jewellery, MakeSphere(0.025f, 6, 4),
                       Pose({x * 0.45f * size.x, 0.025f, z * 0.45f * size.z}), kGold);
        }
    }
    // Counting down from 4 gives colorways 0, 1 and 2 the gem colours 4, 3 and 2.
    AppendMesh(jewellery, MakeGem(0.045f, 0.025f, 0.05f, 6),
               Pose({0.0f, base + size.y + 0.1f, 0.0f}), Pick(kGemColors, 4 - params.colorway));
    // The clasp's front is at z = 0.145, ahead of the trim's front at 0.14, so the trim does not
    // cover it.
    AppendMesh(jewellery, MakeBox({0.05f, 0.06f, 0.02f}),
               Pose({0.0f, base + size.y - 0.02f, 0.5f * size.z + 0.005f}), kGold);
    return jewellery;
}

MeshData BuildPotion(const PickupParams& params) {
    constexpr Rgba kLiquids[kPotionColorways] = {
        {230, 40, 60, 255}, {60, 220, 80, 255}, {50, 120, 250, 255}, {180, 70, 240, 255}};
    // Points are (radius, height) from the bottom up. Starting and ending at radius 0 closes the
    // flask at both ends.
    const glm::vec2 flask[] = {{0.0f, 0.0f},   {0.09f, 0.0f},  {0.15f, 0.06f},  {0.16f, 0.13f},
                               {0.13f, 0.21f}, {0.05f, 0.26f}, {0.045f, 0.34f}, {0.06f, 0.36f},
                               {0.06f, 0.38f}, {0.0f, 0.38f}};
    MeshData potion;
    AppendMesh(potion, MakeLathe(LatheProfile(flask), 12), glm::mat4(1.0f),
               Pick(kLiquids, params.colorway));
    // The stopper spans y = 0.365 to 0.435, so its foot is sunk into the flask, whose top is at
    // 0.38.
    AppendMesh(potion, MakeCone(0.04f, 0.05f, 0.07f, 8), Pose({0.0f, 0.4f, 0.0f}),
               Rgba{150, 104, 60, 255});
    AppendMesh(potion, MakeTorus(0.05f, 0.012f, 10, 4), Pose({0.0f, 0.3f, 0.0f}), kGold);
    return potion;
}

}  // namespace deepreef::mesh
