// Boulders: a noise-displaced, squashed sphere, flat shaded, with moss on its upper faces.
// The base sits a little below y = 0 so the rock looks bedded into the ground.
#pragma once

#include <cstdint>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

struct RockParams {
    uint32_t seed = 1;
    float radius = 1.0f;
    float roughness = 0.3f;  // how far the surface strays from the sphere, as a share of radius
};

MeshData BuildRock(const RockParams& params);

}  // namespace deepreef::mesh
