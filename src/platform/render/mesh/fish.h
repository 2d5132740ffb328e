// Sea creatures: sharks, whales and the dolphin. Each faces +z with its origin at the middle of
// its length; body, tail fin, dorsal and pectoral fins, eyes, and markings of its own.
#pragma once

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class FishSpecies { Shark, BigShark, BlueWhale, HumpbackWhale, Orca, Dolphin };

struct FishParams {
    FishSpecies species = FishSpecies::Shark;
};

// Nose-to-tail length of the species' mesh, in world units.
float FishLength(FishSpecies species);

MeshData BuildFish(const FishParams& params);

}  // namespace deepreef::mesh
