// First-person weapons: held with the grip at the origin, pointing along +z, top towards +y,
// sized to sit in the lower right of the view (a knife is about 0.3 units long, the longest
// guns about 1). Knife and spear pistol are the starting pair; the rest are sold in the shop.
#pragma once

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class WeaponShape { Knife, SpearPistol, Speargun, Harpoon, Crossbow, Rifle, Shotgun, Blaster };
constexpr int kWeaponShapeCount = 8;

struct WeaponParams {
    WeaponShape shape = WeaponShape::Knife;
};

MeshData BuildWeapon(const WeaponParams& params);

}  // namespace deepreef::mesh
