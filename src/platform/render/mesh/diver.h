// The playable diver: upright, facing +z, about 1.8 units tall with the origin at the middle of
// the body (feet near y = -0.9) so it can pitch and roll about its centre. Suit, head gear,
// pattern and air tank on the back differ between the twelve looks. The coarser levels go round
// in fewer steps; the far one leaves out the mask strap, mouthpiece and hose.
#pragma once

#include "platform/render/mesh/detail.h"
#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

constexpr int kDiverLookCount = 12;

struct DiverLook {
    int index = 0;  // 0..kDiverLookCount-1; others are clamped into range
    Detail detail = Detail::Full;
};

MeshData BuildDiver(const DiverLook& look);

}  // namespace deepreef::mesh
