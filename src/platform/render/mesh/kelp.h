// Kelp: one to three swaying stalks rooted at the origin, with blades angled upward and a small
// float at the base of each blade.
#pragma once

#include <cstdint>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

struct KelpParams {
    uint32_t seed = 1;
    float height = 4.0f;
    int bladesPerStalk = 7;  // 1..16
};

MeshData BuildKelp(const KelpParams& params);

}  // namespace deepreef::mesh
