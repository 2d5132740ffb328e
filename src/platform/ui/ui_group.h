// The shared look of a widget and everything under it, written by animators and read by the
// renderer, which multiplies the opacities of nested groups:
//   alpha  opacity 0..1 (a panel fading in and out); at 0 the subtree is hidden and takes no
//          touches
//   pulse  intensity 0..1 of a warning blink (0: none)
//   pulseStrength  how far a full pulse tints towards the warning colour, 0..1 (a soft blink
//          by default; 1 for a warning that must be seen, such as low air)
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class UiGroup : public Component {
public:
    float alpha = 1;
    float pulse = 0;
    float pulseStrength = 0.65f;

    bool hidden() const { return alpha <= 0; }

    static void Reflect(TypeBuilder<UiGroup>& t);
};

}  // namespace deepreef
