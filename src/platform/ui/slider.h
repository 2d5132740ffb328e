// A slider: a value between its minimum and maximum; a change of value fires its bindings.
#pragma once

#include <vector>

#include "platform/reflect/control_binding.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 1;
    bool interactable = true;
    std::vector<ControlBinding> onValueChanged;

    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Sets the value (clamped to the range); fires the bindings when it changed.
    void SetValue(float newValue);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;

    static void Reflect(TypeBuilder<Slider>& t);
};

}  // namespace deepreef
