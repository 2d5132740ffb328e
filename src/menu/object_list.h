// The menu's lists of scene objects: an entry that may be missing (an index out of range, or an
// object since destroyed).
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace deepreef::menu {

[[nodiscard]] inline SceneObject* EntryOf(const std::vector<ObjectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace deepreef::menu
