/*
 * Turns touches into a value. A press or a held move goes through DragTo, which finds the slider's
 * current rectangle, asks ValueAt for the value there and passes it to SetValue, the one path that
 * fires bindings.
 */
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/ui/ui_layout.h"

namespace deepreef {

const std::vector<std::pair<std::string, int>>* EnumNames<SliderDirection>::Get() {
    static const std::vector<std::pair<std::string, int>> names = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    return &names;
}

void Slider::SetValue(float newValue) {
    const float before = value;
    ShowValue(newValue);
    // Compared after clamping, so dragging on past an end does not fire again.
    if (value == before) return;
    for (const ControlBinding& binding : onValueChanged) binding.Fire();
}

void Slider::ShowValue(float newValue) {
    // std::clamp needs its low bound first; ordering the two lets minValue exceed maxValue.
    value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

float Slider::ValueAt(vec2 position, const ScreenRect& rect) const {
    // The tiny floor keeps a flat rectangle from dividing by zero.
    const vec2 along = (position - rect.min) / glm::max(rect.size, vec2(1e-6f));
    float fraction = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            fraction = along.x;
            break;
        case SliderDirection::RightToLeft:
            fraction = 1 - along.x;
            break;
        case SliderDirection::BottomToTop:
            fraction = 1 - along.y;
            break;  // screen y runs down
        case SliderDirection::TopToBottom:
            fraction = along.y;
            break;
    }
    // RightToLeft over 10..20, touched a quarter of the way from the left: fraction 0.75, value
    // 17.5.
    return minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue);
}

void Slider::OnPointerDown(vec2 position) {
    dragging_ = true;
    DragTo(position);
}

void Slider::OnPointerMove(vec2 position, vec2) {
    if (dragging_) DragTo(position);
}

void Slider::DragTo(vec2 position) {
    if (!usable()) return;
    const ScreenRect rect = PlaceWidget(object()).rect;
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    SetValue(ValueAt(position, rect));
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value);
    t.field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("direction", &Slider::direction);
}

}  // namespace deepreef
