// Coral in four forms, each rooted at the origin and growing up +y to about `height`. The
// coarser levels go round the dome and tubes in fewer steps; branches keep theirs (cut coarser
// they would look thinner), and only their knuckles and the fan's ribs get coarser far off.
#pragma once

#include <cstdint>

#include "platform/render/mesh/detail.h"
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
    Detail detail = Detail::Full;
};

MeshData BuildCoral(const CoralParams& params);

}  // namespace deepreef::mesh
