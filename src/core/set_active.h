// Switching a referenced scene object on or off. Content references may be empty, and the object
// may have been destroyed since; either way the switch is skipped.
#pragma once

#include "platform/scene/scene_object.h"

namespace deepreef {

inline void SetActive(const ObjectRef& ref, bool active) {
    if (SceneObject* o = ref.get()) o->SetActive(active);
}

inline void SetActive(SceneObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

}  // namespace deepreef
