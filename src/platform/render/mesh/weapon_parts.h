// Shared pieces and colours of the weapon models, and the builder of each.
#pragma once

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

namespace weapon_colors {
constexpr Rgba kSteel{176, 182, 192, 255};
constexpr Rgba kBrightSteel{218, 224, 232, 255};
constexpr Rgba kGunmetal{58, 60, 68, 255};
constexpr Rgba kBlack{30, 30, 34, 255};
constexpr Rgba kWood{132, 84, 44, 255};
constexpr Rgba kDarkWood{92, 56, 30, 255};
}  // namespace weapon_colors

// A round bar from `from` to `to`.
void AddRod(MeshData& weapon, glm::vec3 from, glm::vec3 to, float radius, Rgba color,
            int segments = 8);
// A pointed cone from its base at `from` to its tip at `to`.
void AddPoint(MeshData& weapon, glm::vec3 from, glm::vec3 to, float radius, Rgba color);
// A pistol grip hanging below the origin, raked back.
void AddGrip(MeshData& weapon, Rgba color);
// A shoulder stock behind the grip, ending at z = -length.
void AddStock(MeshData& weapon, float length, Rgba color);

// One builder per shape; BuildWeapon picks among them.
MeshData BuildKnife();
MeshData BuildSpearPistol();
MeshData BuildSpeargun();
MeshData BuildHarpoon();
MeshData BuildCrossbow();
MeshData BuildRifle();
MeshData BuildShotgun();
MeshData BuildBlaster();

}  // namespace deepreef::mesh
