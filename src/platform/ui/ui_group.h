// The shared look of a widget and everything under it, written by animators and read by the
// renderer, which multiplies the opacities of nested groups:
//   alpha  opacity 0..1 (a panel fading in and out); at 0 the subtree is hidden and takes no
//          touches
//   pulse  intensity 0..1 of a warning blink (0: none)
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class UiGroup : public Component {
public:
    float alpha = 1;
    float pulse = 0;

    bool hidden() const { return alpha <= 0; }

    static void Reflect(TypeBuilder<UiGroup>& t);
};

}  // namespace deepreef
