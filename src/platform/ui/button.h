// A button: when interactable and active in the scene, a press (a touch released inside the
// button it went down on, or a script's press) fires its bindings in order. While a touch holds
// it and is over it, it reads as pressed (the pressed look).
//
// A touch presses it only once it has settled: shown (active in the scene) for kSettleSeconds of
// game time, and no panel around it still fading in or out (a UiGroup at or above it below full
// opacity). A touch that goes down before that presses nothing, wherever it is released: so the
// second tap of a double tap never lands on a control that the first one brought on screen.
#pragma once

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/control_binding.h"
#include "platform/ui/pointer_handler.h"

namespace deepreef {

class Button : public PointerHandler {
public:
    static constexpr double kSettleSeconds = 0.25;

    bool interactable = true;
    // A button that is not interactable because it is the one chosen (a tab) reads as selected,
    // brighter, instead of greyed out.
    bool selectedLook = false;
    std::vector<ControlBinding> onClick;

    // Whether a touch can use it now: interactable, enabled and active in the scene.
    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Usable, and a touch that goes down now would press it (see above).
    bool settled() const;
    // Fires the bindings as a release inside the button would; false when it is not usable.
    bool Press();
    // Held down by a touch that is over it, while it is usable.
    bool pressed() const { return pressed_ && usable(); }

    bool acceptsPointer() const override { return usable(); }
    void OnPointerDown(vec2 position) override;
    void OnPointerMove(vec2 position, vec2 delta) override;
    void OnPointerUp(vec2 position, bool overSelf) override;
    void OnEnable() override;
    void OnDisable() override { pressed_ = armed_ = false; }

    static void Reflect(TypeBuilder<Button>& t);

private:
    bool pressed_ = false;
    bool armed_ = false;  // the touch holding it went down while it was settled
    double shownAt_ = 0;  // game time it last became active in the scene
};

}  // namespace deepreef
