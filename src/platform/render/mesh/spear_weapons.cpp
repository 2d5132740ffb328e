// Blades and spear throwers: knife, spear pistol, speargun, harpoon, crossbow.

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/weapon_parts.h"

namespace deepreef::mesh {

using namespace weapon_colors;

// The knife runs along +z from the pommel at about z = -0.08 to the blade tip at 0.27.
// Neighbouring parts overlap so that no gap shows between them: the blade starts at z = 0.06,
// inside the guard, which spans 0.056 to 0.068.
MeshData BuildKnife() {
    MeshData knife;
    AddRod(knife, {0.0f, 0.0f, -0.055f}, {0.0f, 0.0f, 0.055f}, 0.018f, kBlack);
    for (const float z : {-0.03f, 0.0f, 0.03f}) {
        // An unrotated torus lies flat around the y axis; the 90 degree turn about x makes it
        // circle the handle, which runs along z.
        AppendMesh(knife, MakeTorus(0.018f, 0.004f, 10, 4),
                   Pose({0.0f, 0.0f, z}, {90.0f, 0.0f, 0.0f}), Rgba{230, 120, 30, 255});
    }
    AppendMesh(knife, MakeSphere(0.022f, 8, 5), Pose({0.0f, 0.0f, -0.06f}), kSteel);
    AppendMesh(knife, MakeBox({0.075f, 0.02f, 0.012f}), Pose({0.0f, 0.0f, 0.062f}), kSteel);
    // Outline points are (z, y) pairs, forward first and then up, which is why the blade needs no
    // rotation below.
    const glm::vec2 blade[] = {
        {0.06f, -0.02f}, {0.2f, -0.022f}, {0.27f, 0.0f}, {0.23f, 0.014f}, {0.06f, 0.02f}};
    AppendMesh(knife, MakeFin(blade, 0.01f), glm::mat4(1.0f), kBrightSteel);
    return knife;
}

MeshData BuildSpearPistol() {
    constexpr Rgba kYellow{240, 198, 40, 255};
    MeshData pistol;
    AddRod(pistol, {0.0f, 0.05f, -0.06f}, {0.0f, 0.05f, 0.3f}, 0.024f, kYellow, 10);
    AppendMesh(pistol, MakeTorus(0.024f, 0.007f, 10, 4),
               Pose({0.0f, 0.05f, 0.3f}, {90.0f, 0.0f, 0.0f}), kBlack);
    AddGrip(pistol, kBlack);
    AddRod(pistol, {0.0f, 0.05f, 0.3f}, {0.0f, 0.05f, 0.5f}, 0.005f, kSteel, 6);
    AddPoint(pistol, {0.0f, 0.05f, 0.5f}, {0.0f, 0.05f, 0.56f}, 0.012f, kBrightSteel);
    // The box's underside is at y = 0.083 - 0.01 = 0.073, just below the barrel's top at 0.05 +
    // 0.024 = 0.074, so it sits on the barrel without a gap.
    AppendMesh(pistol, MakeBox({0.02f, 0.02f, 0.05f}), Pose({0.0f, 0.083f, 0.0f}), kBlack);
    return pistol;
}

MeshData BuildSpeargun() {
    constexpr Rgba kTeak{156, 100, 56, 255};
    constexpr Rgba kBand{214, 76, 40, 255};
    MeshData gun;
    AppendMesh(gun, MakeBox({0.032f, 0.036f, 0.86f}), Pose({0.0f, 0.04f, 0.32f}), kTeak);
    AddGrip(gun, kBlack);
    AppendMesh(gun, MakeBox({0.04f, 0.05f, 0.1f}), Pose({0.0f, 0.04f, -0.15f}), kBlack);
    AppendMesh(gun, MakeBox({0.06f, 0.06f, 0.04f}), Pose({0.0f, 0.05f, 0.74f}), kBlack);
    for (const float side : {-1.0f, 1.0f}) {
        // The two bands start wide at the muzzle block and close in towards z = 0.36, ending at x
        // = -0.014 and 0.014. The crossbar below spans -0.016 to 0.016 at the same height and
        // depth, so it joins their ends; move the three together.
        AddRod(gun, {side * 0.03f, 0.06f, 0.74f}, {side * 0.014f, 0.08f, 0.36f}, 0.008f, kBand, 6);
    }
    AddRod(gun, {-0.016f, 0.08f, 0.36f}, {0.016f, 0.08f, 0.36f}, 0.004f, kSteel, 6);
    AddRod(gun, {0.0f, 0.078f, -0.02f}, {0.0f, 0.078f, 0.96f}, 0.0045f, kSteel, 6);
    AddPoint(gun, {0.0f, 0.078f, 0.96f}, {0.0f, 0.078f, 1.02f}, 0.011f, kBrightSteel);
    // Negative z makes the barb trail backwards: placed at z = 0.965, its free tip ends at z =
    // 0.925 and 0.02 above the shaft.
    const glm::vec2 barb[] = {{0.0f, 0.0f}, {-0.04f, 0.02f}, {-0.02f, 0.0f}};
    AppendMesh(gun, MakeFin(barb, 0.004f), Pose({0.0f, 0.078f, 0.965f}), kBrightSteel);
    return gun;
}

MeshData BuildHarpoon() {
    constexpr Rgba kHull{72, 92, 80, 255};
    constexpr Rgba kRope{214, 200, 150, 255};
    MeshData harpoon;
    AddRod(harpoon, {0.0f, 0.06f, -0.1f}, {0.0f, 0.06f, 0.5f}, 0.045f, kHull, 12);
    AppendMesh(harpoon, MakeTorus(0.046f, 0.008f, 12, 4),
               Pose({0.0f, 0.06f, 0.5f}, {90.0f, 0.0f, 0.0f}), kBlack);
    AddRod(harpoon, {0.0f, 0.06f, 0.49f}, {0.0f, 0.06f, 0.57f}, 0.018f, kSteel);
    AddPoint(harpoon, {0.0f, 0.06f, 0.56f}, {0.0f, 0.06f, 0.74f}, 0.05f, kBrightSteel);
    const glm::vec2 barb[] = {{0.0f, 0.0f}, {-0.07f, 0.075f}, {-0.035f, 0.0f}};
    for (const float roll : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // The right-hand pose applies first: it lifts the barb 0.035 off the axis, about the
        // cone's radius at z = 0.62 (0.05 * 2/3 = 0.033). The roll then swings it around the
        // shaft. In the other order the four barbs would circle a point above the shaft instead.
        AppendMesh(harpoon, MakeFin(barb, 0.006f),
                   Pose({0.0f, 0.06f, 0.62f}, {0.0f, 0.0f, roll}) * Pose({0.0f, 0.035f, 0.0f}),
                   kBrightSteel);
    }
    AppendMesh(harpoon, MakeCylinder(0.05f, 0.05f, 12),
               Pose({0.0f, -0.025f, 0.22f}, {0.0f, 0.0f, 90.0f}), kBlack);
    // The rope's outer radius is 0.042 + 0.014 = 0.056, so it stands 0.006 proud of the 0.05 drum
    // it is wound on.
    AppendMesh(harpoon, MakeTorus(0.042f, 0.014f, 12, 5),
               Pose({0.0f, -0.025f, 0.22f}, {0.0f, 0.0f, 90.0f}), kRope);
    AddGrip(harpoon, kBlack);
    AddStock(harpoon, 0.3f, kHull);
    return harpoon;
}

MeshData BuildCrossbow() {
    constexpr Rgba kLimb{46, 46, 54, 255};
    constexpr Rgba kString{226, 222, 206, 255};
    constexpr Rgba kFletching{210, 40, 40, 255};
    MeshData bow;
    AppendMesh(bow, MakeBox({0.046f, 0.05f, 0.7f}), Pose({0.0f, 0.025f, 0.1f}), kWood);
    AddGrip(bow, kDarkWood);
    AddStock(bow, 0.34f, kDarkWood);
    // Both string halves and the bolt's tail meet here. The vanes further down use their own
    // numbers and have to be moved along with it.
    const glm::vec3 nock(0.0f, 0.055f, 0.13f);
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 root(0.0f, 0.04f, 0.43f);
        const glm::vec3 tip(side * 0.3f, 0.04f, 0.33f);
        // The capsule is built at its real length, here sqrt(0.3² + 0.1²) = 0.316, whereas AddRod
        // stretches a part of unit length.
        AppendMesh(bow, MakeCapsule(0.014f, glm::length(tip - root), 8, 4),
                   OrientedBetween(root, tip), kLimb);
        AddRod(bow, tip, nock, 0.003f, kString, 4);
    }
    AppendMesh(bow, MakeTorus(0.045f, 0.007f, 10, 4),
               Pose({0.0f, 0.02f, 0.5f}, {0.0f, 0.0f, 90.0f}), kSteel);
    // The rail's top is at y = 0.05 and the bolt's underside at 0.055 - 0.006 = 0.049, so the bolt
    // rests on the rail.
    AddRod(bow, nock, {0.0f, 0.055f, 0.5f}, 0.006f, kSteel, 6);
    AddPoint(bow, {0.0f, 0.055f, 0.5f}, {0.0f, 0.055f, 0.55f}, 0.012f, kBrightSteel);
    const glm::vec2 vane[] = {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.0f, 0.022f}};
    for (const float roll : {-60.0f, 60.0f}) {
        AppendMesh(bow, MakeFin(vane, 0.003f), Pose({0.0f, 0.055f, 0.14f}, {0.0f, 0.0f, roll}),
                   kFletching);
    }
    return bow;
}

}  // namespace deepreef::mesh
