/*
 * Stacks primitives into one upright tank mesh, each part sized as a share of the height so the
 * proportions hold when it changes. The parts overlap without being joined: each is appended with
 * its own pose and colour.
 */
#include "platform/render/mesh/air_tank.h"

#include <algorithm>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kChrome{196, 200, 206, 255};
constexpr Rgba kKnob{30, 30, 34, 255};

}  // namespace

AirTankParams AirTankColorway(int colorway) {
    constexpr AirTankParams kColorways[kAirTankColorways] = {
        {{236, 196, 40, 255}, {40, 40, 44, 255}},
        {{188, 192, 200, 255}, {40, 110, 200, 255}},
        {{206, 44, 40, 255}, {236, 236, 236, 255}},
        {{40, 92, 196, 255}, {240, 200, 60, 255}},
    };
    // Out-of-range numbers take the nearest entry: -1 gives the first and 9 the last. The entries
    // set only the two colours, so height and detail keep their defaults.
    return kColorways[std::clamp(colorway, 0, kAirTankColorways - 1)];
}

MeshData BuildAirTank(const AirTankParams& params) {
    const float h = params.height;
    const float radius = 0.17f * h;
    // The round ends add a radius each, so the capsule is 0.46h + 0.34h = 0.8h long and, centred
    // at 0.4h, stands on y = 0.
    const float bodyLength = 0.8f * h - 2.0f * radius;
    const Detail detail = params.detail;
    const int round = ByDetail(detail, 14, 10, 8);
    MeshData tank;
    AppendMesh(tank, MakeCapsule(radius, bodyLength, round, ByDetail(detail, 6, 6, 4)),
               Pose({0.0f, 0.4f * h, 0.0f}), params.body);
    AppendMesh(tank, MakeCylinder(1.03f * radius, 0.1f * h, round), Pose({0.0f, 0.55f * h, 0.0f}),
               params.band);
    const float neckTop = 0.88f * h;
    AppendMesh(tank, MakeCylinder(0.35f * radius, 0.12f * h, ByDetail(detail, 8, 6, 6)),
               Pose({0.0f, neckTop - 0.06f * h, 0.0f}), kChrome);
    AppendMesh(tank, MakeBox({0.5f * radius, 0.1f * h, 0.5f * radius}), Pose({0.0f, neckTop, 0.0f}),
               kChrome);
    // Turned to lie along x, so it sticks out of the valve block on the +x side only.
    AppendMesh(tank, MakeCylinder(0.18f * radius, 0.5f * radius, ByDetail(detail, 6, 4, 4)),
               Pose({0.4f * radius, neckTop, 0.0f}, {0.0f, 0.0f, 90.0f}), kChrome);
    AppendMesh(tank,
               MakeTorus(0.4f * radius, 0.1f * radius, ByDetail(detail, 10, 8, 6),
                         ByDetail(detail, 4, 3, 3)),
               Pose({0.0f, neckTop + 0.07f * h, 0.0f}), kKnob);
    return tank;
}

}  // namespace deepreef::mesh
