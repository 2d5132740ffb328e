// An animator: named boolean parameters declared in content, each with a default, and the
// effects they drive on widgets:
//   panels  {parameter, panel}: the panel's visibility eases from 0 to 1 over transitionTime
//           seconds while the parameter is true, and back to 0 while it is false
//   pulses  {parameter, target}: while the parameter is true the target blinks: its pulse
//           intensity runs 0 -> 1 -> 0 every pulsePeriod seconds; 0 while false
// Effects are written to a UiGroup on the panel or target (added when it has none), which the
// renderer and hit testing read. At creation every effect starts at its parameter's default
// without a transition. A parameter name that is not declared logs a warning naming this
// animator and the name, and changes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/reflect/type_builder.h"

namespace deepreef {

class UiGroup;

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;  // "default" in content

    static void Reflect(RecordBuilder<AnimatorParameter>& r);
};

struct PanelTransition {
    std::string parameter;
    ObjectRef panel;

    static void Reflect(RecordBuilder<PanelTransition>& r);
};

struct PulseEffect {
    std::string parameter;
    ObjectRef target;

    static void Reflect(RecordBuilder<PulseEffect>& r);
};

class Animator : public Animated {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<PanelTransition> panels;
    std::vector<PulseEffect> pulses;
    float transitionTime = 0.25f;
    float pulsePeriod = 0.5f;

    void SetBool(std::string_view name, bool value);
    // False (with the warning) for an undeclared name.
    [[nodiscard]] bool GetBool(std::string_view name) const;

    // 0..1: how far the panels of this animator showing `panel` have come in (1 when none).
    float PanelVisibility(const SceneObject& panel) const;
    // 0..1: the pulse intensity this animator gives `target` now (0 when none).
    float PulseIntensity(const SceneObject& target) const;

    void Advance(float dt) override;
    void OnCreate() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct EffectState {
        int parameter = -1;  // index in `parameters`; -1 for an undeclared name (ignored)
        float progress = 0;  // panels: linear 0..1 towards shown; pulses: phase in periods
    };

    // Sets up the values and effect states from the content (once; SetBool before creation
    // also lands here).
    void Prepare();
    [[nodiscard]] int Find(std::string_view name) const;
    float Visibility(const EffectState& state) const;
    float Intensity(const EffectState& state) const;
    void WriteEffects() const;

    bool prepared_ = false;
    std::vector<char> values_;
    std::vector<EffectState> panelStates_;
    std::vector<EffectState> pulseStates_;
};

}  // namespace deepreef
