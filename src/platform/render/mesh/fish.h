// Sea creatures: sharks, whales and the dolphin. Each faces +z with its origin at the middle of
// its length; body, tail fin, dorsal and pectoral fins, eyes, and markings of its own. The
// coarser levels go round the body in fewer steps; the middle one leaves out the humpback's
// knobs, the far one also the gills and the eyes, and keeps only the bends of the outlines that
// show most.
#pragma once

#include "platform/render/mesh/detail.h"
#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class FishSpecies { Shark, BigShark, BlueWhale, HumpbackWhale, Orca, Dolphin };

struct FishParams {
    FishSpecies species = FishSpecies::Shark;
    Detail detail = Detail::Full;
};

// Nose-to-tail length of the species' mesh, in world units.
float FishLength(FishSpecies species);

MeshData BuildFish(const FishParams& params);

}  // namespace deepreef::mesh
