/*
 * Validates weapon records, describes their fields for reflection and supplies the built-in list.
 */
#include "platform/kits/weapon_slot.h"

namespace deepreef {

std::string WeaponSlot::Problem() const {
    // The comparisons are negated so that a NaN, which fails every ordering test, is reported as a
    // problem too. Only the first problem found is returned.
    if (!(fireInterval > 0)) return "fireInterval must be above 0";
    if (pellets < 1) return "pellets must be 1 or more";
    if (!(range >= 0)) return "range must be 0 or more";
    if (!(spread >= 0 && spread < 90)) return "spread must be 0 or more and under 90";
    return {};
}

void WeaponSlot::Reflect(RecordBuilder<WeaponSlot>& r) {
    r.name("WeaponSlot");
    r.field("name", &WeaponSlot::name);
    r.field("model", &WeaponSlot::model);
    r.field("fireInterval", &WeaponSlot::fireInterval, FieldBound::NonNegative);
    r.field("range", &WeaponSlot::range, FieldBound::Positive);
    r.field("pellets", &WeaponSlot::pellets);
    r.field("spread", &WeaponSlot::spread);
    // The checker receives an untyped pointer, so it is cast back before the slot's own validation
    // runs.
    r.check([](const void* slot, const std::vector<std::string>&, const TypeRegistry&) {
        return static_cast<const WeaponSlot*>(slot)->Problem();
    });
}

std::vector<WeaponSlot> DefaultWeaponSlots() {
    using mesh::MeshKind;
    // Values follow the member order of WeaponSlot: the Scatter Gun waits 0.9 s between shots,
    // reaches 30 units and casts 8 rays within 6 degrees. An entry's position is its slot number,
    // so reordering changes which weapon a stored number selects.
    return {
        {"Dive Knife", MeshKind::Knife, 0.4f, 2.5f, 1, 0.0f},
        {"Spear Pistol", MeshKind::SpearPistol, 0.6f, 25.0f, 1, 0.5f},
        {"Speargun", MeshKind::Speargun, 0.8f, 45.0f, 1, 0.3f},
        {"Crossbow", MeshKind::Crossbow, 0.7f, 55.0f, 1, 0.2f},
        {"Harpoon", MeshKind::Harpoon, 1.0f, 60.0f, 1, 0.2f},
        {"Blaster", MeshKind::Blaster, 0.15f, 40.0f, 1, 1.5f},
        {"Scatter Gun", MeshKind::Shotgun, 0.9f, 30.0f, 8, 6.0f},
        {"Rifle", MeshKind::Rifle, 0.25f, 80.0f, 1, 0.5f},
    };
}

}  // namespace deepreef
