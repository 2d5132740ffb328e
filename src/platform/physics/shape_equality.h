// Exact comparison of world-space shapes, so that an unchanged collider is not handed to the
// collision world again.
#pragma once

#include "platform/physics/shapes.h"

namespace deepreef::physics {

inline bool SameShape(const Sphere& a, const Sphere& b) {
    return a.center == b.center && a.radius == b.radius;
}

inline bool SameShape(const Box& a, const Box& b) {
    return a.center == b.center && a.rotation == b.rotation && a.halfExtents == b.halfExtents;
}

inline bool SameShape(const Capsule& a, const Capsule& b) {
    return a.a == b.a && a.b == b.b && a.radius == b.radius;
}

}  // namespace deepreef::physics
