// Small helpers for the menu's references to scene objects: a list entry that may be missing
// (an index out of range, or an object since destroyed) and switching a referenced object on or
// off when it is still there.
#pragma once

#include <vector>

#include "platform/scene/scene_object.h"

namespace deepreef::menu {

inline SceneObject* EntryOf(const std::vector<ObjectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

inline void SetActive(const ObjectRef& ref, bool active) {
    if (SceneObject* o = ref.get()) o->SetActive(active);
}

inline void SetActive(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace deepreef::menu
