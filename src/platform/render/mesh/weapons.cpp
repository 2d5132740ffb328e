/*
 * Turns a weapon's shape into its finished mesh by handing over to the matching builder, and
 * builds a new mesh on each call.
 */
#include "platform/render/mesh/weapons.h"

#include "platform/render/mesh/weapon_parts.h"

namespace deepreef::mesh {

MeshData BuildWeapon(const WeaponParams& params) {
    switch (params.shape) {
        case WeaponShape::Knife:
            return BuildKnife();
        case WeaponShape::SpearPistol:
            return BuildSpearPistol();
        case WeaponShape::Speargun:
            return BuildSpeargun();
        case WeaponShape::Harpoon:
            return BuildHarpoon();
        case WeaponShape::Crossbow:
            return BuildCrossbow();
        case WeaponShape::Rifle:
            return BuildRifle();
        case WeaponShape::Shotgun:
            return BuildShotgun();
        case WeaponShape::Blaster:
            return BuildBlaster();
    }
    // Reached when the shape holds a number outside the enumerators, such as one cast from an
    // integer; the knife stands in.
    return BuildKnife();
}

}  // namespace deepreef::mesh
