/*
 * Looks up what can be built for a MeshKind, and builds it, from one constant table. Small adapter
 * functions give the model builders one common signature, so a row can hold a plain function
 * pointer; they drop the arguments their model doesn't use. Queries by kind use the enum's value
 * as an index into the table, which is why the row order is checked while compiling. BuildMesh
 * finds the row, replaces an invalid variant, limits the detail and then calls the row's adapter.
 * Values outside the enum get a spare row that builds an empty mesh, so the queries need no case
 * of their own for them.
 */
#include "platform/render/mesh/mesh_kind.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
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

// Builds a kind's model from a variant already checked against the kind's row.
using Builder = MeshData (*)(int variant, Detail detail);

// Whether a variant picks one of a fixed set of looks or seeds a natural shape.
enum class VariantIs { Look, Seed };
// The kind's coarsest build: none coarser than the full model, down to far, or down to tiny.
enum class Levels { FullOnly, ToFar, ToTiny };

// One kind's entry. For looks, `variants` is the limit that CheckedVariant enforces; for seeds it
// limits nothing, and any number from 0 up is accepted. `levels` must agree with the adapter: a
// kind marked FullOnly has one that ignores its detail.
struct KindRow {
    MeshKind kind;  // the row's own kind, so the order can be checked
    std::string_view name;
    VariantIs variantIs;
    int variants;  // distinct looks (for coral: the forms a seed picks from)
    Levels levels;
    Builder build;

    constexpr bool Seeded() const { return variantIs == VariantIs::Seed; }
};

// The cast to unsigned keeps the seed's value, because CheckedVariant lets no negative number
// through.
MeshData Seabed(int variant, Detail) {
    terrain::SeabedParams params;
    params.seed = static_cast<uint32_t>(variant);
    return BuildSeabed(params);
}

MeshData Rock(int variant, Detail) {
    return BuildRock({static_cast<uint32_t>(variant)});
}

// One number does two jobs: its remainder picks the form and the whole of it is the seed. If there
// were 4 forms, 2 and 6 would share form 2 but have different seeds. A negative variant would give
// a negative remainder, so this too relies on CheckedVariant.
MeshData Coral(int variant, Detail detail) {
    CoralParams coral{static_cast<CoralForm>(variant % kCoralFormCount),
                      static_cast<uint32_t>(variant)};
    coral.detail = detail;
    return BuildCoral(coral);
}

MeshData Kelp(int variant, Detail detail) {
    KelpParams kelp{static_cast<uint32_t>(variant)};
    kelp.detail = detail;
    return BuildKelp(kelp);
}

// The builder is a template argument, so each use in the table becomes a function of its own with
// the Builder signature. Body and lid go through the same mapping, so one variant number gives
// both the same look.
template <MeshData (*BuildPart)(const ChestParams&)>
MeshData Chest(int variant, Detail) {
    // 1 is stone and any other number wooden, so a further look would need its own case here
    // besides a higher count in the table.
    return BuildPart({variant == 1 ? ChestLook::Stone : ChestLook::Wooden});
}

template <MeshData (*BuildPickup)(const PickupParams&)>
MeshData Pickup(int variant, Detail) {
    return BuildPickup({variant});
}

MeshData AirTank(int variant, Detail detail) {
    // The colourway supplies the whole parameter set, so the detail has to be set after it.
    AirTankParams tank = AirTankColorway(variant);
    tank.detail = detail;
    return BuildAirTank(tank);
}

MeshData Diver(int variant, Detail detail) {
    return BuildDiver({variant, detail});
}

// The species is fixed when compiling and the variant is ignored, which fits the table: the rows
// using this adapter have 1 variant.
template <FishSpecies species>
MeshData Fish(int, Detail detail) {
    return BuildFish({species, detail});
}

template <WeaponShape shape>
MeshData Weapon(int, Detail) {
    return BuildWeapon({shape});
}

// Empty braces take the defaults from WaterSurfaceParams, a slab 240 by 240 with 24 cells a side;
// changing those defaults changes this kind too.
MeshData WaterSurface(int, Detail) {
    return BuildWaterSurface({});
}

MeshData GuidanceArrow(int, Detail) {
    return BuildGuidanceArrow({});
}

MeshData Beacon(int, Detail) {
    return BuildBeacon({});
}

MeshData Box(int, Detail) {
    return MakeBox(glm::vec3(1.0f));
}

// Radius 0.5 gives a diameter of 1, so scaling an instance by its wanted diameter gives the right
// size.
MeshData Sphere(int, Detail) {
    return MakeSphere(0.5f, 24, 12);
}

MeshData Cylinder(int, Detail) {
    return MakeCylinder(0.5f, 1.0f, 24);
}

// Unlike the sphere and the cylinder this is 2 tall, not 1: a straight part of 1 plus a round end
// of 0.5 at either side.
MeshData Capsule(int, Detail) {
    return MakeCapsule(0.5f, 1.0f, 24, 8);
}

MeshData Ring(int, Detail) {
    return MakeTorus(0.4f, 0.1f, 32, 12);
}

using enum VariantIs;
using enum Levels;
// Coarser builds go to the kinds that show up many times at once: creatures, divers, air tanks,
// coral and kelp. Hundreds of creatures may be specks in the distance: those that keep their
// colours on a coarser body go down to tiny (the orca's and the dolphin's shift on it).
constexpr KindRow kKinds[] = {
    {MeshKind::Seabed, "Seabed", Seed, 1, FullOnly, Seabed},
    {MeshKind::Rock, "Rock", Seed, 1, FullOnly, Rock},
    {MeshKind::Coral, "Coral", Seed, kCoralFormCount, ToFar, Coral},
    {MeshKind::Kelp, "Kelp", Seed, 1, ToFar, Kelp},
    {MeshKind::ChestBody, "ChestBody", Look, kChestLookCount, FullOnly, Chest<BuildChestBody>},
    {MeshKind::ChestLid, "ChestLid", Look, kChestLookCount, FullOnly, Chest<BuildChestLid>},
    {MeshKind::Gem, "Gem", Look, kGemColorways, FullOnly, Pickup<BuildGem>},
    {MeshKind::Map, "Map", Look, kMapColorways, FullOnly, Pickup<BuildMap>},
    {MeshKind::Book, "Book", Look, kBookColorways, FullOnly, Pickup<BuildBook>},
    {MeshKind::Necklace, "Necklace", Look, kNecklaceColorways, FullOnly, Pickup<BuildNecklace>},
    {MeshKind::Potion, "Potion", Look, kPotionColorways, FullOnly, Pickup<BuildPotion>},
    {MeshKind::Ingot, "Ingot", Look, kIngotColorways, FullOnly, Pickup<BuildIngot>},
    {MeshKind::Bag, "Bag", Look, kBagColorways, FullOnly, Pickup<BuildBag>},
    {MeshKind::Sack, "Sack", Look, kSackColorways, FullOnly, Pickup<BuildSack>},
    {MeshKind::JewelleryBox, "JewelleryBox", Look, kJewelleryBoxColorways, FullOnly,
     Pickup<BuildJewelleryBox>},
    {MeshKind::AirTank, "AirTank", Look, kAirTankColorways, ToFar, AirTank},
    {MeshKind::Diver, "Diver", Look, kDiverLookCount, ToFar, Diver},
    {MeshKind::Shark, "Shark", Look, 1, ToTiny, Fish<FishSpecies::Shark>},
    {MeshKind::BigShark, "BigShark", Look, 1, ToTiny, Fish<FishSpecies::BigShark>},
    {MeshKind::BlueWhale, "BlueWhale", Look, 1, ToTiny, Fish<FishSpecies::BlueWhale>},
    {MeshKind::HumpbackWhale, "HumpbackWhale", Look, 1, ToTiny, Fish<FishSpecies::HumpbackWhale>},
    {MeshKind::Orca, "Orca", Look, 1, ToFar, Fish<FishSpecies::Orca>},
    {MeshKind::Dolphin, "Dolphin", Look, 1, ToFar, Fish<FishSpecies::Dolphin>},
    {MeshKind::Knife, "Knife", Look, 1, FullOnly, Weapon<WeaponShape::Knife>},
    {MeshKind::SpearPistol, "SpearPistol", Look, 1, FullOnly, Weapon<WeaponShape::SpearPistol>},
    {MeshKind::Speargun, "Speargun", Look, 1, FullOnly, Weapon<WeaponShape::Speargun>},
    {MeshKind::Harpoon, "Harpoon", Look, 1, FullOnly, Weapon<WeaponShape::Harpoon>},
    {MeshKind::Crossbow, "Crossbow", Look, 1, FullOnly, Weapon<WeaponShape::Crossbow>},
    {MeshKind::Rifle, "Rifle", Look, 1, FullOnly, Weapon<WeaponShape::Rifle>},
    {MeshKind::Shotgun, "Shotgun", Look, 1, FullOnly, Weapon<WeaponShape::Shotgun>},
    {MeshKind::Blaster, "Blaster", Look, 1, FullOnly, Weapon<WeaponShape::Blaster>},
    {MeshKind::WaterSurface, "WaterSurface", Look, 1, FullOnly, WaterSurface},
    {MeshKind::GuidanceArrow, "GuidanceArrow", Look, 1, FullOnly, GuidanceArrow},
    {MeshKind::Beacon, "Beacon", Look, 1, FullOnly, Beacon},
    {MeshKind::Box, "Box", Look, 1, FullOnly, Box},
    {MeshKind::Sphere, "Sphere", Look, 1, FullOnly, Sphere},
    {MeshKind::Cylinder, "Cylinder", Look, 1, FullOnly, Cylinder},
    {MeshKind::Capsule, "Capsule", Look, 1, FullOnly, Capsule},
    {MeshKind::Ring, "Ring", Look, 1, FullOnly, Ring},
};

// Row i must describe kind i, and every kind must have a row: a missing, extra or misplaced row
// stops the build here.
constexpr bool RowsFollowTheEnum() {
    // The size is compared first so that the loop can't read past the table's end.
    if (std::size(kKinds) != kMeshKindCount) return false;
    for (std::size_t i = 0; i < kMeshKindCount; ++i) {
        // At least one variant is required because 0 is what CheckedVariant falls back to, so it
        // must be valid for each kind.
        if (kKinds[i].kind != kAllMeshKinds[i] || kKinds[i].variants < 1) return false;
    }
    return true;
}
static_assert(RowsFollowTheEnum(), "kKinds needs one row per MeshKind, in the enum's order");

// What a value outside the enum's kinds (MeshKind::Count, or a bad cast) answers: nothing to
// build.
MeshData Nothing(int, Detail) {
    // The mesh has no vertices, triangles or parts, and ComputeBounds answers it with a zero box.
    return {};
}
// Kept outside kKinds, so ParseMeshKind doesn't find "Unknown". Its single variant means that a
// bad kind asked for with variant 3 also logs an error before it builds nothing.
constexpr KindRow kNoKind = {MeshKind::Count, "Unknown", Look, 1, FullOnly, Nothing};

const KindRow& RowOf(MeshKind kind) {
    // A negative value turns into a very large unsigned one, so the single comparison below
    // catches both ends.
    const auto index = static_cast<std::size_t>(kind);
    return index < kMeshKindCount ? kKinds[index] : kNoKind;
}

// Seeds need only be 0 or more, while looks must also lie below the row's count. With 3 looks, 2
// passes, and 3 is logged with the valid range "0..2" and becomes 0, so a bad number still gives a
// model.
int CheckedVariant(const KindRow& row, int variant) {
    if (variant >= 0 && (row.Seeded() || variant < row.variants)) return variant;
    const std::string valid = row.Seeded()        ? "any seed >= 0"
                              : row.variants == 1 ? "0"
                                                  : "0.." + std::to_string(row.variants - 1);
    Log::Error("BuildMesh: " + std::string(row.name) + " has no variant " +
               std::to_string(variant) + " (valid: " + valid + "); using 0");
    return 0;
}

}  // namespace

// The view points at a string literal in the table, so it stays valid for the whole run.
std::string_view MeshKindName(MeshKind kind) {
    return RowOf(kind).name;
}

// Searches the rows one by one for an exact match, case included, so "shark" does not find
// "Shark". An unknown name gives nullopt and logs nothing.
std::optional<MeshKind> ParseMeshKind(std::string_view name) {
    for (const KindRow& row : kKinds) {
        if (row.name == name) return row.kind;
    }
    return std::nullopt;
}

bool IsSeededMeshKind(MeshKind kind) {
    return RowOf(kind).Seeded();
}

// For a seeded kind this is not the range of valid variants: Rock answers 1 yet takes any seed
// from 0 up. Check IsSeededMeshKind before using it as a limit.
int MeshVariantCount(MeshKind kind) {
    return RowOf(kind).variants;
}

bool HasLowDetail(MeshKind kind) {
    return RowOf(kind).levels != Levels::FullOnly;
}

// Translates the table's own scale into Detail. The switch has no default, so a compiler that
// warns about unhandled enum values can point out a new level; the return after it covers a value
// outside the enum.
Detail CoarsestDetail(MeshKind kind) {
    switch (RowOf(kind).levels) {
        case Levels::FullOnly:
            return Detail::Full;
        case Levels::ToFar:
            return Detail::Far;
        case Levels::ToTiny:
            return Detail::Tiny;
    }
    return Detail::Full;
}

// The variant is checked before the adapter runs, since the adapters cast it or take its remainder
// without a test. The detail passes through Finer with the kind's coarsest level, so callers can
// ask for one detail across all kinds without looking up each limit.
MeshData BuildMesh(MeshKind kind, int variant, Detail detail) {
    const KindRow& row = RowOf(kind);
    return row.build(CheckedVariant(row, variant), Finer(detail, CoarsestDetail(kind)));
}

}  // namespace deepreef::mesh
