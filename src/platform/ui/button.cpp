#include "platform/ui/button.h"

namespace deepreef {

bool Button::Press() {
    if (!usable()) return false;
    // Bindings may load a scene or switch this button off; the list itself stays as it is.
    for (const ControlBinding& binding : onClick) binding.Fire();
    return true;
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
}

}  // namespace deepreef
