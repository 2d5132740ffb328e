// A slider: a value between its minimum and maximum; a change of value fires its bindings. A
// touch that goes down on it, and each move of that touch, sets the value from the touch's
// position along the slider's rectangle in its direction (LeftToRight: the left edge is the
// minimum).
#pragma once

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/control_binding.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/screen_rect.h"

namespace deepreef {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

template <>
struct EnumNames<SliderDirection> {
    static const std::vector<std::pair<std::string, int>>* Get();
};

class Slider : public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 1;
    bool interactable = true;
    std::vector<ControlBinding> onValueChanged;
    SliderDirection direction = SliderDirection::LeftToRight;

    bool usable() const { return interactable && isActiveAndEnabled(); }
    // Sets the value (clamped to the range); fires the bindings when it changed.
    void SetValue(float newValue);
    // Shows a value set elsewhere (clamped to the range) without firing the bindings.
    void ShowValue(float newValue);
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    // The value a touch at `position` (screen pixels) gives on a slider occupying `rect`.
    float ValueAt(vec2 position, const ScreenRect& rect) const;
    // A touch holds it.
    bool dragging() const { return dragging_; }

    bool acceptsPointer() const override { return usable(); }
    void OnPointerDown(vec2 position) override;
    void OnPointerMove(vec2 position, vec2 delta) override;
    void OnPointerUp(vec2 position, bool overSelf) override { dragging_ = false; }
    void OnDisable() override { dragging_ = false; }

    static void Reflect(TypeBuilder<Slider>& t);

private:
    void DragTo(vec2 position);

    bool dragging_ = false;
};

}  // namespace deepreef
