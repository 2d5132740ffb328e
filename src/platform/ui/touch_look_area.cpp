/*
 * Turns a touch drag into look input: pixels become canvas units, then degrees, which are added to
 * the shared InputState.
 */
#include "platform/ui/touch_look_area.h"

#include <algorithm>

#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {

void TouchLookArea::OnPointerMove(vec2, vec2 delta) {
    const vec2 units = delta / std::max(PlaceWidget(object()).scale, 1e-3f);
    // Screen y grows downwards, so it is negated: at scale 2 and 0.2 degrees per unit, 10 pixels
    // up add 1 degree.
    context().Get<InputState>().AddLook(vec2(units.x, -units.y) * degreesPerUnit);
}

void TouchLookArea::Reflect(TypeBuilder<TouchLookArea>& t) {
    t.field("degreesPerUnit", &TouchLookArea::degreesPerUnit);
}

}  // namespace deepreef
