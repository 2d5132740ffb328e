// Treasure and supplies lying on the seabed. Each rests on y = 0 with its base centred on the
// origin, is about half a unit across, and comes in a few colourways (variant 0..count-1).
#pragma once

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

struct PickupParams {
    int colorway = 0;
};

constexpr int kGemColorways = 6;           // ruby, emerald, sapphire, amethyst, topaz, diamond
constexpr int kMapColorways = 2;           // red ribbon, blue ribbon
constexpr int kBookColorways = 3;          // red, blue, green binding
constexpr int kNecklaceColorways = 3;      // pearl, gold, coral beads
constexpr int kPotionColorways = 4;        // red, green, blue, violet
constexpr int kIngotColorways = 3;         // gold, silver, bronze
constexpr int kBagColorways = 3;           // brown, tan, black leather
constexpr int kSackColorways = 2;          // burlap, grey canvas
constexpr int kJewelleryBoxColorways = 3;  // crimson, royal blue, ebony

MeshData BuildGem(const PickupParams& params);
MeshData BuildMap(const PickupParams& params);  // a rolled scroll with a ribbon
MeshData BuildBook(const PickupParams& params);
MeshData BuildNecklace(const PickupParams& params);  // a ring of beads with a pendant
MeshData BuildPotion(const PickupParams& params);    // a round flask with a cork
MeshData BuildIngot(const PickupParams& params);     // a small stack of bars
MeshData BuildBag(const PickupParams& params);       // a satchel with a handle
MeshData BuildSack(const PickupParams& params);      // a lumpy sack tied at the neck
MeshData BuildJewelleryBox(const PickupParams& params);

}  // namespace deepreef::mesh
