#include "platform/ui/button.h"

#include "platform/ui/ui_layout.h"

namespace deepreef {

bool Button::Press() {
    if (!usable()) return false;
    // Bindings may load a scene or switch this button off; the list itself stays as it is.
    for (const ControlBinding& binding : onClick) binding.Fire();
    return true;
}

void Button::OnPointerDown(vec2) {
    pressed_ = true;
}

void Button::OnPointerMove(vec2 position, vec2) {
    pressed_ = PlaceWidget(object()).rect.Contains(position);
}

void Button::OnPointerUp(vec2, bool overSelf) {
    pressed_ = false;
    if (overSelf) Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("selectedLook", &Button::selectedLook);
    t.field("onClick", &Button::onClick);
}

}  // namespace deepreef
