// Every procedural model by name, so content can ask for "Shark" or "Gem" variant 2. What is
// known about each kind (its name, variants, levels of detail and builder) is one row of a table
// in mesh_kind.cpp: a new kind is an enumerator here and a row there, in the same place.
#pragma once

#include <array>
#include <cstddef>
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
    Beacon,  // a column of light for GlowRenderer, not for MeshRenderer
    // Plain white shapes of unit size, tinted by whoever draws them.
    Box,       // 1 x 1 x 1
    Sphere,    // diameter 1
    Cylinder,  // diameter 1, height 1, along y
    Capsule,   // diameter 1, height 2, along y
    Ring,      // outer diameter 1, in the xz plane
    Count,     // not a kind: the number of kinds, so the table can be checked against it
};

inline constexpr std::size_t kMeshKindCount = static_cast<std::size_t>(MeshKind::Count);

inline constexpr std::array<MeshKind, kMeshKindCount> kAllMeshKinds = [] {
    std::array<MeshKind, kMeshKindCount> kinds{};
    for (std::size_t i = 0; i < kinds.size(); ++i) kinds[i] = static_cast<MeshKind>(i);
    return kinds;
}();

// The enumerator's own spelling ("HumpbackWhale"); parsing is exact.
[[nodiscard]] std::string_view MeshKindName(MeshKind kind);
[[nodiscard]] std::optional<MeshKind> ParseMeshKind(std::string_view name);

// Natural kinds (seabed, rock, coral, kelp) take any variant >= 0 as a seed; the rest have a
// fixed set of looks.
bool IsSeededMeshKind(MeshKind kind);
// The number of distinct looks, 0..count-1 (for coral: the forms, picked by variant % count).
int MeshVariantCount(MeshKind kind);

// Whether the kind has coarser builds than its full model: the ones that show up many times at
// once (creatures, divers, air tanks, coral, kelp). The others are built in full at every level.
bool HasLowDetail(MeshKind kind);
// The coarsest level the kind is built at: Full for kinds without coarser builds, Tiny for most
// creatures, Far for the rest; a coarser level asked for builds this one.
Detail CoarsestDetail(MeshKind kind);

// The kind's default-sized model at a level of detail. A variant outside the valid range is
// logged as an error and variant 0 is built instead.
MeshData BuildMesh(MeshKind kind, int variant, Detail detail = Detail::Full);

}  // namespace deepreef::mesh
