// An on-screen look area: a touch dragged across it turns the view. Each move adds
// `degreesPerUnit` degrees per canvas unit moved to the touch-input layer's look delta (x: drag
// right turns right; y: drag up looks up).
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/ui/pointer_handler.h"

namespace deepreef {

class TouchLookArea : public PointerHandler {
public:
    float degreesPerUnit = 0.2f;

    void OnPointerMove(vec2 position, vec2 delta) override;

    static void Reflect(TypeBuilder<TouchLookArea>& t);
};

}  // namespace deepreef
