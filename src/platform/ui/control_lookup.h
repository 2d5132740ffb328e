// Finding the control on screen that does a given thing, for keys that stand in for a control
// (the phone's back key presses the back control shown).
#pragma once

#include <string_view>

namespace deepreef {

class Button;
class SceneObject;

// The first button of the current scene, in hierarchy order, that is usable, under no hidden
// group (UiGroup alpha 0) and bound to `operation` of a `component` on `target`; nullptr when no
// such button is shown.
[[nodiscard]] Button* ShownButtonBoundTo(const SceneObject& target, std::string_view component,
                                         std::string_view operation);

}  // namespace deepreef
