// Kelp: one to three swaying stalks rooted at the origin, with blades angled upward and a small
// float at the base of each blade. The coarser levels go round the stalks and floats in fewer
// steps.
#pragma once

#include <cstdint>

#include "platform/render/mesh/detail.h"
#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

struct KelpParams {
    uint32_t seed = 1;
    float height = 4.0f;
    int bladesPerStalk = 7;  // 1..16
    Detail detail = Detail::Full;
};

MeshData BuildKelp(const KelpParams& params);

}  // namespace deepreef::mesh
