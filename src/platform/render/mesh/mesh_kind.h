// Every procedural model by name, so content can ask for "Shark" or "Gem" variant 2.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/render/mesh/detail.h"
#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class MeshKind {
    Seabed,
    Rock,
    Coral,
    Kelp,
    ChestBody,
    ChestLid,
    Gem,
    Map,
    Book,
    Necklace,
    Potion,
    Ingot,
    Bag,
    Sack,
    JewelleryBox,
    AirTank,
    Diver,
    Shark,
    BigShark,
    BlueWhale,
    HumpbackWhale,
    Orca,
    Dolphin,
    Knife,
    SpearPistol,
    Speargun,
    Harpoon,
    Crossbow,
    Rifle,
    Shotgun,
    Blaster,
    WaterSurface,
    GuidanceArrow,
    // Plain white shapes of unit size, tinted by whoever draws them.
    Box,       // 1 x 1 x 1
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 1, along y
    Capsule,   // diameter 1, height 2, along y
    Ring,      // outer diameter 1, in the xz plane
};

inline constexpr std::array kAllMeshKinds = {
    MeshKind::Seabed,        MeshKind::Rock,     MeshKind::Coral,        MeshKind::Kelp,
    MeshKind::ChestBody,     MeshKind::ChestLid, MeshKind::Gem,          MeshKind::Map,
    MeshKind::Book,          MeshKind::Necklace, MeshKind::Potion,       MeshKind::Ingot,
    MeshKind::Bag,           MeshKind::Sack,     MeshKind::JewelleryBox, MeshKind::AirTank,
    MeshKind::Diver,         MeshKind::Shark,    MeshKind::BigShark,     MeshKind::BlueWhale,
    MeshKind::HumpbackWhale, MeshKind::Orca,     MeshKind::Dolphin,      MeshKind::Knife,
    MeshKind::SpearPistol,   MeshKind::Speargun, MeshKind::Harpoon,      MeshKind::Crossbow,
    MeshKind::Rifle,         MeshKind::Shotgun,  MeshKind::Blaster,      MeshKind::WaterSurface,
    MeshKind::GuidanceArrow, MeshKind::Box,      MeshKind::Sphere,       MeshKind::Cylinder,
    MeshKind::Capsule,       MeshKind::Ring,
};

// The enumerator's own spelling ("HumpbackWhale"); parsing is exact.
std::string_view MeshKindName(MeshKind kind);
std::optional<MeshKind> ParseMeshKind(std::string_view name);

// Natural kinds (seabed, rock, coral, kelp) take any variant >= 0 as a seed; the rest have a
// fixed set of looks.
bool IsSeededMeshKind(MeshKind kind);
// The number of distinct looks, 0..count-1 (for coral: the forms, picked by variant % count).
int MeshVariantCount(MeshKind kind);

// Whether the kind has coarser builds than its full model: the ones that show up many times at
// once (creatures, divers, air tanks, coral, kelp). The others are built in full at every level.
bool HasLowDetail(MeshKind kind);

// The kind's default-sized model at a level of detail. A variant outside the valid range is
// logged as an error and variant 0 is built instead.
MeshData BuildMesh(MeshKind kind, int variant, Detail detail = Detail::Full);

}  // namespace deepreef::mesh
