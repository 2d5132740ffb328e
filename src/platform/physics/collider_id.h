// Names a collider in a CollisionWorld. Ids of removed colliders go stale: the world refuses them
// rather than reaching whichever collider took the slot over.
#pragma once

#include <compare>
#include <cstdint>

namespace deepreef::physics {

struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a collider

    bool IsValid() const { return generation != 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
    friend auto operator<=>(const ColliderId&, const ColliderId&) = default;
};

}  // namespace deepreef::physics
