/*
 * Turns one held touch into stick axes: the down fixes the centre and the radius, moves write the
 * axes to InputState, and the release zeroes them.
 */
#include "platform/ui/touch_stick.h"

#include <algorithm>

#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {

void TouchStick::OnPointerDown(vec2 position) {
    held_ = true;
    centre_ = position;
    axes_ = vec2(0);
    // At least 1, so OnPointerMove never divides by zero.
    pixelRadius_ = std::max(radius * PlaceWidget(object()).scale, 1.0f);
}

void TouchStick::OnPointerMove(vec2 position, vec2) {
    if (!held_) return;
    const vec2 offset = (position - centre_) / pixelRadius_;
    const float length = glm::length(offset);
    // Caps the length without boosting small moves: with an 80-pixel radius, 160 pixels right give
    // 1 and 40 give 0.5.
    axes_ = vec2(offset.x, -offset.y) / std::max(length, 1.0f);
    context().Get<InputState>().SetStick(InputSourceKind::Touch, axes_);
}

void TouchStick::Release() {
    // OnDisable comes here too; without a held touch the shared stick must stay untouched.
    if (!held_) return;
    held_ = false;
    axes_ = vec2(0);
    context().Get<InputState>().SetStick(InputSourceKind::Touch, axes_);
}

void TouchStick::Reflect(TypeBuilder<TouchStick>& t) {
    t.field("radius", &TouchStick::radius, FieldBound::Positive);
}

}  // namespace deepreef
