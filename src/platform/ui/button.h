// A button: when interactable and active in the scene, a press (a touch released inside it, or a
// script's press) fires its bindings in order.
#pragma once

#include <vector>

#include "platform/reflect/control_binding.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {

class Button : public Component {
public:
    bool interactable = true;
    std::vector<ControlBinding> onClick;

    // Whether a touch can use it now: interactable, enabled and active in the scene.
    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Fires the bindings as a release inside the button would; false when it is not usable.
    bool Press();

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace deepreef
