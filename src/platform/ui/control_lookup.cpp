/*
 * Walks the active scene objects for a usable button with a matching binding, rejecting those that
 * a hidden group at or above them conceals.
 */
#include "platform/ui/control_lookup.h"

#include <algorithm>

#include "platform/handles/runtime_context.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_group.h"

namespace deepreef {
namespace {

// Starts at the object itself; a disabled group hides nothing.
bool UnderHiddenGroup(const SceneObject& o) {
    for (const SceneObject* at = &o; at != nullptr; at = at->parent()) {
        const UiGroup* group = at->GetComponent<UiGroup>();
        if (group != nullptr && group->enabled() && group->hidden()) return true;
    }
    return false;
}

}  // namespace

Button* ShownButtonBoundTo(const SceneObject& target, std::string_view component,
                           std::string_view operation) {
    Button* found = nullptr;
    Current<SceneManager>().ForEachActive([&](SceneObject& o) {
        // The walk is not stopped after a match, so this keeps the first button from being
        // replaced by a later one.
        if (found != nullptr) return;
        Button* button = o.GetComponent<Button>();
        if (button == nullptr || !button->usable() || UnderHiddenGroup(o)) return;
        const bool bound =
            std::any_of(button->onClick.begin(), button->onClick.end(), [&](const auto& b) {
                // One binding matching on all three parts is enough, whatever else the button
                // does.
                return b.target.get() == &target && b.component == component &&
                       b.operation == operation;
            });
        if (bound) found = button;
    });
    return found;
}

}  // namespace deepreef
