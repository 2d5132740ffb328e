#include "platform/render/mesh/mesh_kind.h"

#include <string>

#include "platform/log/log.h"
#include "platform/render/mesh/air_tank.h"
#include "platform/render/mesh/chest.h"
#include "platform/render/mesh/coral.h"
#include "platform/render/mesh/diver.h"
#include "platform/render/mesh/fish.h"
#include "platform/render/mesh/kelp.h"
#include "platform/render/mesh/markers.h"
#include "platform/render/mesh/pickups.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/rock.h"
#include "platform/render/mesh/seabed.h"
#include "platform/render/mesh/weapons.h"

namespace deepreef::mesh {
namespace {

struct KindInfo {
    std::string_view name;
    int variants;
    bool seeded;
};

KindInfo InfoOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Seabed:
            return {"Seabed", 1, true};
        case MeshKind::Rock:
            return {"Rock", 1, true};
        case MeshKind::Coral:
            return {"Coral", kCoralFormCount, true};
        case MeshKind::Kelp:
            return {"Kelp", 1, true};
        case MeshKind::ChestBody:
            return {"ChestBody", kChestLookCount, false};
        case MeshKind::ChestLid:
            return {"ChestLid", kChestLookCount, false};
        case MeshKind::Gem:
            return {"Gem", kGemColorways, false};
        case MeshKind::Map:
            return {"Map", kMapColorways, false};
        case MeshKind::Book:
            return {"Book", kBookColorways, false};
        case MeshKind::Necklace:
            return {"Necklace", kNecklaceColorways, false};
        case MeshKind::Potion:
            return {"Potion", kPotionColorways, false};
        case MeshKind::Ingot:
            return {"Ingot", kIngotColorways, false};
        case MeshKind::Bag:
            return {"Bag", kBagColorways, false};
        case MeshKind::Sack:
            return {"Sack", kSackColorways, false};
        case MeshKind::JewelleryBox:
            return {"JewelleryBox", kJewelleryBoxColorways, false};
        case MeshKind::AirTank:
            return {"AirTank", kAirTankColorways, false};
        case MeshKind::Diver:
            return {"Diver", kDiverLookCount, false};
        case MeshKind::Shark:
            return {"Shark", 1, false};
        case MeshKind::BigShark:
            return {"BigShark", 1, false};
        case MeshKind::BlueWhale:
            return {"BlueWhale", 1, false};
        case MeshKind::HumpbackWhale:
            return {"HumpbackWhale", 1, false};
        case MeshKind::Orca:
            return {"Orca", 1, false};
        case MeshKind::Dolphin:
            return {"Dolphin", 1, false};
        case MeshKind::Knife:
            return {"Knife", 1, false};
        case MeshKind::SpearPistol:
            return {"SpearPistol", 1, false};
        case MeshKind::Speargun:
            return {"Speargun", 1, false};
        case MeshKind::Harpoon:
            return {"Harpoon", 1, false};
        case MeshKind::Crossbow:
            return {"Crossbow", 1, false};
        case MeshKind::Rifle:
            return {"Rifle", 1, false};
        case MeshKind::Shotgun:
            return {"Shotgun", 1, false};
        case MeshKind::Blaster:
            return {"Blaster", 1, false};
        case MeshKind::WaterSurface:
            return {"WaterSurface", 1, false};
        case MeshKind::GuidanceArrow:
            return {"GuidanceArrow", 1, false};
        case MeshKind::Box:
            return {"Box", 1, false};
        case MeshKind::Sphere:
            return {"Sphere", 1, false};
        case MeshKind::Cylinder:
            return {"Cylinder", 1, false};
        case MeshKind::Capsule:
            return {"Capsule", 1, false};
        case MeshKind::Ring:
            return {"Ring", 1, false};
    }
    return {"Unknown", 1, false};
}

int CheckedVariant(MeshKind kind, int variant) {
    const KindInfo info = InfoOf(kind);
    if (variant >= 0 && (info.seeded || variant < info.variants)) return variant;
    const std::string valid = info.seeded          ? "any seed >= 0"
                              : info.variants == 1 ? "0"
                                                   : "0.." + std::to_string(info.variants - 1);
    Log::Error("BuildMesh: " + std::string(info.name) + " has no variant " +
               std::to_string(variant) + " (valid: " + valid + "); using 0");
    return 0;
}

MeshData BuildFixed(MeshKind kind, int variant, Detail detail) {
    const PickupParams pickup{variant};
    const ChestParams chest{variant == 1 ? ChestLook::Stone : ChestLook::Wooden};
    switch (kind) {
        case MeshKind::ChestBody:
            return BuildChestBody(chest);
        case MeshKind::ChestLid:
            return BuildChestLid(chest);
        case MeshKind::Gem:
            return BuildGem(pickup);
        case MeshKind::Map:
            return BuildMap(pickup);
        case MeshKind::Book:
            return BuildBook(pickup);
        case MeshKind::Necklace:
            return BuildNecklace(pickup);
        case MeshKind::Potion:
            return BuildPotion(pickup);
        case MeshKind::Ingot:
            return BuildIngot(pickup);
        case MeshKind::Bag:
            return BuildBag(pickup);
        case MeshKind::Sack:
            return BuildSack(pickup);
        case MeshKind::JewelleryBox:
            return BuildJewelleryBox(pickup);
        case MeshKind::AirTank: {
            AirTankParams tank = AirTankColorway(variant);
            tank.detail = detail;
            return BuildAirTank(tank);
        }
        case MeshKind::Diver:
            return BuildDiver({variant, detail});
        case MeshKind::Shark:
            return BuildFish({FishSpecies::Shark, detail});
        case MeshKind::BigShark:
            return BuildFish({FishSpecies::BigShark, detail});
        case MeshKind::BlueWhale:
            return BuildFish({FishSpecies::BlueWhale, detail});
        case MeshKind::HumpbackWhale:
            return BuildFish({FishSpecies::HumpbackWhale, detail});
        case MeshKind::Orca:
            return BuildFish({FishSpecies::Orca, detail});
        case MeshKind::Dolphin:
            return BuildFish({FishSpecies::Dolphin, detail});
        case MeshKind::Knife:
            return BuildWeapon({WeaponShape::Knife});
        case MeshKind::SpearPistol:
            return BuildWeapon({WeaponShape::SpearPistol});
        case MeshKind::Speargun:
            return BuildWeapon({WeaponShape::Speargun});
        case MeshKind::Harpoon:
            return BuildWeapon({WeaponShape::Harpoon});
        case MeshKind::Crossbow:
            return BuildWeapon({WeaponShape::Crossbow});
        case MeshKind::Rifle:
            return BuildWeapon({WeaponShape::Rifle});
        case MeshKind::Shotgun:
            return BuildWeapon({WeaponShape::Shotgun});
        case MeshKind::Blaster:
            return BuildWeapon({WeaponShape::Blaster});
        case MeshKind::WaterSurface:
            return BuildWaterSurface({});
        case MeshKind::GuidanceArrow:
            return BuildGuidanceArrow({});
        case MeshKind::Box:
            return MakeBox(glm::vec3(1.0f));
        case MeshKind::Sphere:
            return MakeSphere(0.5f, 24, 12);
        case MeshKind::Cylinder:
            return MakeCylinder(0.5f, 1.0f, 24);
        case MeshKind::Capsule:
            return MakeCapsule(0.5f, 1.0f, 24, 8);
        case MeshKind::Ring:
            return MakeTorus(0.4f, 0.1f, 32, 12);
        case MeshKind::Seabed:
        case MeshKind::Rock:
        case MeshKind::Coral:
        case MeshKind::Kelp:
            break;  // seeded kinds are built by BuildMesh itself
    }
    return {};
}

}  // namespace

std::string_view MeshKindName(MeshKind kind) {
    return InfoOf(kind).name;
}

std::optional<MeshKind> ParseMeshKind(std::string_view name) {
    for (const MeshKind kind : kAllMeshKinds) {
        if (InfoOf(kind).name == name) return kind;
    }
    return std::nullopt;
}

bool IsSeededMeshKind(MeshKind kind) {
    return InfoOf(kind).seeded;
}

int MeshVariantCount(MeshKind kind) {
    return InfoOf(kind).variants;
}

bool HasLowDetail(MeshKind kind) {
    switch (kind) {
        case MeshKind::Coral:
        case MeshKind::Kelp:
        case MeshKind::AirTank:
        case MeshKind::Diver:
        case MeshKind::Shark:
        case MeshKind::BigShark:
        case MeshKind::BlueWhale:
        case MeshKind::HumpbackWhale:
        case MeshKind::Orca:
        case MeshKind::Dolphin:
            return true;
        default:
            return false;
    }
}

MeshData BuildMesh(MeshKind kind, int variant, Detail detail) {
    const int checked = CheckedVariant(kind, variant);
    const auto seed = static_cast<uint32_t>(checked);
    switch (kind) {
        case MeshKind::Seabed: {
            terrain::SeabedParams params;
            params.seed = seed;
            return BuildSeabed(params);
        }
        case MeshKind::Rock:
            return BuildRock({seed});
        case MeshKind::Coral: {
            CoralParams coral{static_cast<CoralForm>(checked % kCoralFormCount), seed};
            coral.detail = detail;
            return BuildCoral(coral);
        }
        case MeshKind::Kelp: {
            KelpParams kelp{seed};
            kelp.detail = detail;
            return BuildKelp(kelp);
        }
        default:
            return BuildFixed(kind, checked, detail);
    }
}

}  // namespace deepreef::mesh
