// Movement shared by the kits: keeping a mover out of solid colliders and telling its body how
// fast it went.
#pragma once

#include <cstdint>

#include "platform/math/math.h"

namespace deepreef {

class SceneObject;

// Where `mover` must stand so that, placed at `wanted`, its own capsule or sphere collider (or a
// sphere of `fallbackRadius` round its origin when it has neither) lies outside the solid
// colliders in `solidLayers`. Its own body's colliders do not count.
vec3 PositionOutsideSolids(const SceneObject& mover, vec3 wanted, std::uint32_t solidLayers,
                           float fallbackRadius);

// Sets the velocity of the body `mover` moves with, if it has one.
void ReportVelocity(const SceneObject& mover, vec3 velocity);

}  // namespace deepreef
