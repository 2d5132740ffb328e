/*
 * Turns boolean parameters into eased panel alphas and blinking pulse intensities. Prepare builds
 * values_ in step with parameters, and one EffectState for each panel and pulse entry, so the same
 * index serves a list and its states. SetBool only stores a value; Advance then moves the progress
 * of the effects towards it, and WriteEffects copies the shaped result to the UiGroups.
 * WriteEffects indexes the states unchecked, so Prepare has to run first; OnCreate sees to that.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_group.h"

namespace deepreef {
namespace {

UiGroup& GroupOf(SceneObject& o) {
    if (UiGroup* g = o.GetComponent<UiGroup>()) return *g;
    return *o.AddComponent<UiGroup>();
}

}  // namespace

void Animator::SetBool(std::string_view name, bool value) {
    // A call before OnCreate finds values_ empty, so it is filled here; the effect states are then
    // built from the defaults, before the new value is stored, and ease on from there.
    Prepare();
    const int i = Find(name);
    if (i < 0) {
        Log::Warning("Animator on \"" + object().Path() + "\": no parameter \"" +
                     std::string(name) + "\"; nothing changed");
        return;
    }
    values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Find(name);
    if (i < 0) {
        Log::Warning("Animator on \"" + object().Path() + "\": no parameter \"" +
                     std::string(name) + "\"; it reads false");
        return false;
    }
    const auto index = static_cast<std::size_t>(i);
    // Until Prepare has run values_ is empty, and the declared default is the answer.
    return prepared_ ? values_[index] != 0 : parameters[index].defaultValue;
}

float Animator::PanelVisibility(const SceneObject& panel) const {
    for (std::size_t i = 0; i < panels.size() && i < panelStates_.size(); ++i) {
        if (panels[i].panel.get() == &panel) return Visibility(panelStates_[i]);
    }
    return 1;
}

float Animator::PulseIntensity(const SceneObject& target) const {
    for (std::size_t i = 0; i < pulses.size() && i < pulseStates_.size(); ++i) {
        if (pulses[i].target.get() == &target) return Intensity(pulseStates_[i]);
    }
    return 0;
}

void Animator::Advance(float dt) {
    // The share of a full transition covered by this frame: 0.05 s of 0.25 s gives 0.2, so five
    // such frames. A transitionTime of 0 or less jumps at once.
    const float step = transitionTime > 0 ? dt / transitionTime : 1.0f;
    for (EffectState& s : panelStates_) {
        if (s.parameter < 0) continue;
        const float target = values_[static_cast<std::size_t>(s.parameter)] ? 1.0f : 0.0f;
        // The clamp to target stops overshoot, and a value flipped halfway reverses from the
        // present progress instead of jumping.
        s.progress = s.progress < target ? std::min(s.progress + step, target)
                                         : std::max(s.progress - step, target);
    }
    for (EffectState& s : pulseStates_) {
        if (s.parameter < 0) continue;
        const bool on = values_[static_cast<std::size_t>(s.parameter)] != 0;
        // The phase wraps, so 0.9 plus 0.2 goes on from 0.1; switching off resets it, and the next
        // blink starts from 0.
        s.progress = on && pulsePeriod > 0 ? std::fmod(s.progress + dt / pulsePeriod, 1.0f) : 0.0f;
    }
    WriteEffects();
}

void Animator::OnCreate() {
    Prepare();
    for (const PanelTransition& p : panels) {
        // WriteEffects skips an object without a UiGroup, so the groups are added before it runs.
        if (SceneObject* panel = p.panel.get()) GroupOf(*panel);
    }
    for (const PulseEffect& p : pulses) {
        if (SceneObject* target = p.target.get()) GroupOf(*target);
    }
    WriteEffects();
}

void Animator::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    values_.clear();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        values_.push_back(parameters[i].defaultValue);
        // Find returns the first match, so another index means an earlier entry has this name. The
        // value is pushed regardless, keeping the indexes aligned.
        if (Find(parameters[i].name) != static_cast<int>(i)) {
            Log::Error("Animator on \"" + object().Path() + "\": parameter \"" +
                       parameters[i].name + "\" is declared twice; the first one is used");
        }
    }
    auto stateFor = [&](const std::string& parameter, const char* list, std::size_t index) {
        const int p = Find(parameter);
        if (p < 0) {
            Log::Error("Animator on \"" + object().Path() + "\": " + list + "[" +
                       std::to_string(index) + "] names parameter \"" + parameter +
                       "\", which is not declared; the effect is ignored");
        }
        // An undeclared name still gets a state, with parameter -1, so that later entries keep
        // their index.
        return EffectState{p, 0};
    };
    panelStates_.clear();
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EffectState s = stateFor(panels[i].parameter, "panels", i);
        if (s.parameter >= 0)
            s.progress = values_[static_cast<std::size_t>(s.parameter)] ? 1.0f : 0.0f;
        panelStates_.push_back(s);
    }
    pulseStates_.clear();
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        pulseStates_.push_back(stateFor(pulses[i].parameter, "pulses", i));
    }
}

int Animator::Find(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

float Animator::Visibility(const EffectState& state) const {
    if (state.parameter < 0) return 1;
    const float p = state.progress;
    // For example 0.25 gives 0.156, 0.5 gives 0.5 and 0.75 gives 0.844.
    return p * p * (3 - 2 * p);  // eased in and out
}

float Animator::Intensity(const EffectState& state) const {
    if (state.parameter < 0 || values_[static_cast<std::size_t>(state.parameter)] == 0) return 0;
    if (pulsePeriod <= 0) return 1;
    // One cosine cycle per period: phase 0 gives 0, 0.25 gives 0.5, 0.5 gives 1, and 1 is back at
    // 0.
    return 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * state.progress);
}

void Animator::WriteEffects() const {
    for (std::size_t i = 0; i < panels.size(); ++i) {
        // A panel whose parameter is undeclared keeps the alpha it has; a pulse in that case is
        // written as 0.
        if (SceneObject* panel = panels[i].panel.get();
            panel != nullptr && panelStates_[i].parameter >= 0) {
            if (UiGroup* g = panel->GetComponent<UiGroup>()) g->alpha = Visibility(panelStates_[i]);
        }
    }
    for (std::size_t i = 0; i < pulses.size(); ++i) {
        if (SceneObject* target = pulses[i].target.get()) {
            if (UiGroup* g = target->GetComponent<UiGroup>()) g->pulse = Intensity(pulseStates_[i]);
        }
    }
}

void AnimatorParameter::Reflect(RecordBuilder<AnimatorParameter>& r) {
    r.name("AnimatorParameter");
    r.field("name", &AnimatorParameter::name);
    r.field("default", &AnimatorParameter::defaultValue);
}

void PanelTransition::Reflect(RecordBuilder<PanelTransition>& r) {
    r.name("PanelTransition");
    r.field("parameter", &PanelTransition::parameter);
    r.required("panel", &PanelTransition::panel);
}

void PulseEffect::Reflect(RecordBuilder<PulseEffect>& r) {
    r.name("PulseEffect");
    r.field("parameter", &PulseEffect::parameter);
    r.required("target", &PulseEffect::target);
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("parameters", &Animator::parameters);
    t.field("panels", &Animator::panels);
    t.field("pulses", &Animator::pulses);
    t.field("transitionTime", &Animator::transitionTime);
    t.field("pulsePeriod", &Animator::pulsePeriod);
}

}  // namespace deepreef
