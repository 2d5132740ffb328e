// The single live instance of an advert front: the first one created keeps its object across
// scene loads; one that a later scene brings along is removed at the end of its first frame.
#pragma once

#include "platform/handles/refs.h"
#include "platform/scene/world.h"

namespace deepreef {

// Makes `self` the live front of its kind unless one already exists; true when it did.
template <class Front>
bool ClaimSingleFront(Ref<Front>& instance, Front& self) {
    if (instance) {
        World::Destroy(&self.object());
        return false;
    }
    instance = &self;
    World::KeepAcrossLoads(&self.object());
    return true;
}

}  // namespace deepreef
