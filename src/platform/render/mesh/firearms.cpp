// Guns: rifle, multi-barrel shotgun, heavy blaster.
#include <cmath>
#include <numbers>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/weapon_parts.h"

namespace deepreef::mesh {

using namespace weapon_colors;

MeshData BuildRifle() {
    constexpr Rgba kOlive{88, 98, 60, 255};
    constexpr Rgba kLens{60, 130, 200, 255};
    MeshData rifle;
    // The gun points along +z. The thicker black muzzle piece starts at z = 0.93, before the
    // barrel ends at 0.95, so the two overlap and leave no gap.
    AddRod(rifle, {0.0f, 0.05f, 0.2f}, {0.0f, 0.05f, 0.95f}, 0.012f, kGunmetal);
    AddRod(rifle, {0.0f, 0.05f, 0.93f}, {0.0f, 0.05f, 0.99f}, 0.017f, kBlack);
    AppendMesh(rifle, MakeBox({0.04f, 0.07f, 0.32f}), Pose({0.0f, 0.04f, 0.14f}), kBlack);
    AppendMesh(rifle, MakeBox({0.046f, 0.05f, 0.25f}), Pose({0.0f, 0.04f, 0.42f}), kOlive);
    AddGrip(rifle, kBlack);
    AddStock(rifle, 0.4f, kOlive);
    // A positive turn about x tips the top of the box forward, so its lower end swings back
    // towards the grip.
    AppendMesh(rifle, MakeBox({0.03f, 0.13f, 0.06f}),
               Pose({0.0f, -0.04f, 0.2f}, {12.0f, 0.0f, 0.0f}), kBlack);
    AddRod(rifle, {0.0f, 0.115f, 0.04f}, {0.0f, 0.115f, 0.26f}, 0.018f, kBlack, 10);
    AddRod(rifle, {0.0f, 0.115f, 0.26f}, {0.0f, 0.115f, 0.3f}, 0.025f, kBlack, 10);
    // The lens begins inside the wider end of the scope and stands out 0.005 past it, so its face
    // doesn't share a plane with the black end cap and flicker.
    AddRod(rifle, {0.0f, 0.115f, 0.295f}, {0.0f, 0.115f, 0.305f}, 0.02f, kLens, 10);
    // Two mounts bridge the gap under the scope: each spans y 0.075 to 0.105, from the top of the
    // receiver to just inside the tube, whose underside is at 0.097.
    for (const float z : {0.09f, 0.21f}) {
        AppendMesh(rifle, MakeBox({0.016f, 0.03f, 0.02f}), Pose({0.0f, 0.09f, z}), kGunmetal);
    }
    return rifle;
}

MeshData BuildShotgun() {
    constexpr int kBarrels = 3;
    MeshData shotgun;
    for (int i = 0; i < kBarrels; ++i) {
        // The barrels sit a third of a turn apart round the line y = 0.068. The first is on top at
        // y = 0.087; the other two are at y = 0.0585, x about 0.016 to either side.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kBarrels;
        const glm::vec3 offset(0.019f * std::sin(angle), 0.068f + 0.019f * std::cos(angle), 0.0f);
        AddRod(shotgun, offset + glm::vec3(0, 0, 0.1f), offset + glm::vec3(0, 0, 0.75f), 0.015f,
               kSteel, 10);
        // A narrower black rod ending 0.006 in front of the steel one passes for the open bore, so
        // no barrel has to be hollow.
        AddRod(shotgun, offset + glm::vec3(0, 0, 0.745f), offset + glm::vec3(0, 0, 0.756f), 0.01f,
               kBlack, 8);
    }
    // The bands must enclose all three barrels: 0.019 from the centre line plus a barrel radius of
    // 0.015 makes 0.034, just inside the band's 0.037.
    for (const float z : {0.4f, 0.7f}) {
        AddRod(shotgun, {0.0f, 0.068f, z - 0.012f}, {0.0f, 0.068f, z + 0.012f}, 0.037f, kGunmetal,
               12);
    }
    AddRod(shotgun, {0.0f, 0.02f, 0.24f}, {0.0f, 0.02f, 0.5f}, 0.022f, kWood, 10);
    // The ring radius equals that of the wooden fore-end, so half of each ring's thickness stands
    // proud as a ridge.
    for (const float z : {0.28f, 0.33f, 0.38f, 0.43f}) {
        AppendMesh(shotgun, MakeTorus(0.022f, 0.004f, 10, 4),
                   Pose({0.0f, 0.02f, z}, {90.0f, 0.0f, 0.0f}), kDarkWood);
    }
    AppendMesh(shotgun, MakeBox({0.056f, 0.085f, 0.22f}), Pose({0.0f, 0.045f, 0.0f}), kGunmetal);
    AddGrip(shotgun, kDarkWood);
    AddStock(shotgun, 0.36f, kWood);
    return shotgun;
}

MeshData BuildBlaster() {
    constexpr Rgba kShell{228, 232, 238, 255};
    constexpr Rgba kGlow{70, 236, 255, 255};
    constexpr Rgba kOrange{248, 122, 30, 255};
    MeshData blaster;
    AppendMesh(blaster, MakeCapsule(0.065f, 0.3f, 12, 6),
               Pose({0.0f, 0.07f, 0.06f}, {90.0f, 0.0f, 0.0f}), kShell);
    AddRod(blaster, {0.0f, 0.07f, 0.2f}, {0.0f, 0.07f, 0.62f}, 0.03f, kGunmetal, 10);
    // The inner edge of each ring is at 0.048 - 0.013 = 0.035, which leaves it hovering 0.005
    // clear of the barrel's 0.03.
    for (const float z : {0.32f, 0.42f, 0.52f}) {
        AppendMesh(blaster, MakeTorus(0.048f, 0.013f, 12, 5),
                   Pose({0.0f, 0.07f, z}, {90.0f, 0.0f, 0.0f}), kGlow);
    }
    AppendMesh(blaster, MakeCone(0.036f, 0.065f, 0.09f, 12),
               Pose({0.0f, 0.07f, 0.655f}, {90.0f, 0.0f, 0.0f}), kOrange);
    // The glowing disc reaches slightly beyond the front of the orange cone, so it shows as the
    // lit muzzle.
    AddRod(blaster, {0.0f, 0.07f, 0.69f}, {0.0f, 0.07f, 0.705f}, 0.045f, kGlow, 12);
    // Points are (along the gun, upward). The base is placed at y = 0.12, below the shell's top at
    // 0.135, so the fin grows out of the curved shell without a gap.
    const glm::vec2 fin[] = {{0.12f, 0.0f}, {-0.02f, 0.07f}, {-0.12f, 0.05f}, {-0.12f, 0.0f}};
    AppendMesh(blaster, MakeFin(fin, 0.016f), Pose({0.0f, 0.12f, 0.02f}), kOrange);
    for (const float side : {-1.0f, 1.0f}) {
        AddRod(blaster, {side * 0.068f, 0.05f, -0.05f}, {side * 0.068f, 0.05f, 0.12f}, 0.022f,
               kGlow, 8);
    }
    AddGrip(blaster, kBlack);
    AppendMesh(blaster, MakeBox({0.03f, 0.09f, 0.04f}),
               Pose({0.0f, -0.02f, 0.3f}, {10.0f, 0.0f, 0.0f}), kBlack);
    return blaster;
}

}  // namespace deepreef::mesh
