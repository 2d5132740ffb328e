// What a collision step reports about pairs of colliders.
#pragma once

#include <cstdint>

#include "platform/physics/collider_id.h"

namespace deepreef::physics {

enum class PairEventKind : std::uint8_t {
    TriggerEnter,  // first step a trigger and a solid collider overlap
    TriggerStay,   // each later step they still overlap
    TriggerExit,   // first step they no longer do (or one was disabled or removed)
    ContactStart,  // two solid colliders begin touching
};

// For trigger events `a` is the trigger and `b` the solid collider; for contacts `a` has the
// lower index. The user values are those given when the colliders were added, so they are still
// there when an exit is reported for a collider that has since been removed.
struct PairEvent {
    PairEventKind kind = PairEventKind::TriggerEnter;
    ColliderId a;
    ColliderId b;
    std::uint64_t userA = 0;
    std::uint64_t userB = 0;

    friend bool operator==(const PairEvent&, const PairEvent&) = default;
};

}  // namespace deepreef::physics
