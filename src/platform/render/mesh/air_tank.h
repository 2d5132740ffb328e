// A diving cylinder: rounded body with a coloured band, and a valve with a hand wheel on top.
// Upright, base on y = 0; the pickup and the diver's back both use it.
#pragma once

#include "platform/render/mesh/detail.h"
#include "platform/render/mesh/mesh_data.h"

namespace deepreef::mesh {

struct AirTankParams {
    Rgba body{236, 196, 40, 255};
    Rgba band{40, 40, 44, 255};
    float height = 0.65f;
    Detail detail = Detail::Full;
};

constexpr int kAirTankColorways = 4;  // yellow, silver, red, blue
AirTankParams AirTankColorway(int colorway);

MeshData BuildAirTank(const AirTankParams& params);

}  // namespace deepreef::mesh
