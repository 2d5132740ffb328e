// Coral in four forms, each rooted at the origin and growing up +y to about `height`.
#pragma once

#include <cstdint>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class CoralForm {
    Branching,  // antler-like forks of tapering branches
    Brain,      // a low dome with meandering grooves
    Fan,        // a flat scalloped fan with ribs on a short stem
    Tube,       // a cluster of upright tubes with dark mouths
};
constexpr int kCoralFormCount = 4;

struct CoralParams {
    CoralForm form = CoralForm::Branching;
    uint32_t seed = 1;  // shape and colour within the form
    float height = 1.2f;
};

MeshData BuildCoral(const CoralParams& params);

}  // namespace deepreef::mesh
