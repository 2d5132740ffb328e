// One entry of the first-person weapon list: what the view model shows and how the weapon fires.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/render/mesh_renderer.h"

namespace deepreef {

struct WeaponSlot {
    std::string name;
    mesh::MeshKind model = mesh::MeshKind::SpearPistol;  // the view model's mesh
    float fireInterval = 0.5f;                           // seconds between shots while fire is held
    float range = 40;                                    // how far a pellet reaches
    int pellets = 1;                                     // rays per shot
    float spread = 0;  // degrees: each pellet leaves within this angle of the aim

    // What makes the slot unusable, or an empty string.
    [[nodiscard]] std::string Problem() const;
    static void Reflect(RecordBuilder<WeaponSlot>& r);
};

// The hunting diver's eight slots: 0 and 1 the basic weapons, 2-7 the six weapons of the shop
// (shop weapon 0 -> slot 2, 1 -> 4, 2 -> 3, 3 -> 7, 4 -> 6, 5 -> 5). The scatter gun in slot 6
// fires several pellets per shot.
std::vector<WeaponSlot> DefaultWeaponSlots();

}  // namespace deepreef
