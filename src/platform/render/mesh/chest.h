// The treasure chest as two meshes, so the lid can swing open.
//
// Body frame: base centred on the origin; x in [-w/2, w/2], y in [0, h], z in [-d/2, d/2] for
// size (w, h, d); the lock faces +z.
// Lid frame: the origin lies on the hinge line, which runs along x through the body's back top
// edge, at ChestLidHinge() in body space. Closed, the lid covers z in [0, d], y >= 0 of its own
// frame. To open it, turn the lid about its local x axis so the front edge rises: with
// glm::angleAxis that is a negative angle (about -100 degrees fully open).
#pragma once

#include <glm/glm.hpp>

#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

enum class ChestLook { Wooden, Stone };
constexpr int kChestLookCount = 2;

struct ChestParams {
    ChestLook look = ChestLook::Wooden;
    glm::vec3 size{1.0f, 0.55f, 0.7f};  // of the body
};

glm::vec3 ChestLidHinge(const ChestParams& params);
MeshData BuildChestBody(const ChestParams& params);
MeshData BuildChestLid(const ChestParams& params);

}  // namespace deepreef::mesh
