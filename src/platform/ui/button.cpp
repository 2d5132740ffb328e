#include "platform/ui/button.h"

#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_layout.h"

namespace deepreef {
namespace {

// A panel at or above `o` that an animator is fading in or out.
bool InFadingGroup(const SceneObject& o) {
    for (const SceneObject* at = &o; at != nullptr; at = at->parent()) {
        const UiGroup* group = at->GetComponent<UiGroup>();
        if (group != nullptr && group->enabled() && group->alpha < 1) return true;
    }
    return false;
}

}  // namespace

bool Button::settled() const {
    // The clock reads the start of the frame; the margin absorbs the rounding of a fixed step.
    constexpr double kMargin = 1e-6;
    return usable() && Time::time() - shownAt_ >= kSettleSeconds - kMargin &&
           !InFadingGroup(object());
}

bool Button::Press() {
    if (!usable()) return false;
    // Bindings may load a scene or switch this button off; the list itself stays as it is.
    for (const ControlBinding& binding : onClick) binding.Fire();
    return true;
}

void Button::OnEnable() {
    shownAt_ = Time::time();
}

void Button::OnPointerDown(vec2) {
    armed_ = settled();
    pressed_ = armed_;
}

void Button::OnPointerMove(vec2 position, vec2) {
    pressed_ = armed_ && PlaceWidget(object()).rect.Contains(position);
}

void Button::OnPointerUp(vec2, bool overSelf) {
    const bool fire = armed_ && overSelf;
    pressed_ = armed_ = false;
    if (fire) Press();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("selectedLook", &Button::selectedLook);
    t.field("onClick", &Button::onClick);
}

}  // namespace deepreef
