#include "platform/ui/slider.h"

#include <algorithm>

namespace deepreef {

void Slider::SetValue(float newValue) {
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    newValue = std::clamp(newValue, lo, hi);
    if (newValue == value) return;
    value = newValue;
    for (const ControlBinding& binding : onValueChanged) binding.Fire();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("value", &Slider::value);
    t.field("interactable", &Slider::interactable);
    t.field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace deepreef
