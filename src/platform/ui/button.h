// A button: when interactable and active in the scene, a press (a touch released inside the
// button it went down on, or a script's press) fires its bindings in order. While a touch holds
// it and is over it, it reads as pressed (the pressed look).
#pragma once

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/control_binding.h"
#include "platform/ui/pointer_handler.h"

namespace deepreef {

class Button : public PointerHandler {
public:
    bool interactable = true;
    // A button that is not interactable because it is the one chosen (a tab) reads as selected,
    // brighter, instead of greyed out.
    bool selectedLook = false;
    std::vector<ControlBinding> onClick;

    // Whether a touch can use it now: interactable, enabled and active in the scene.
    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Fires the bindings as a release inside the button would; false when it is not usable.
    bool Press();
    // Held down by a touch that is over it, while it is usable.
    bool pressed() const { return pressed_ && usable(); }

    bool acceptsPointer() const override { return usable(); }
    void OnPointerDown(vec2 position) override;
    void OnPointerMove(vec2 position, vec2 delta) override;
    void OnPointerUp(vec2 position, bool overSelf) override;
    void OnDisable() override { pressed_ = false; }

    static void Reflect(TypeBuilder<Button>& t);

private:
    bool pressed_ = false;
};

}  // namespace deepreef
