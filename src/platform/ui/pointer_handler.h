// The base of widgets that take touches (buttons, sliders, the on-screen stick, look area and
// key buttons). The UI's hit testing gives a pointer that goes down on a widget to the nearest
// handler at or above it; that handler then gets the pointer's moves and its release, wherever
// they happen. Positions are screen pixels (y down).
#pragma once

#include "platform/math/math.h"
#include "platform/scene/component.h"

namespace deepreef {

class PointerHandler : public Component {
public:
    // Whether a touch can use it now (interactable, enabled, active in the scene). A handler
    // that cannot is passed over by hit testing, and a touch it would have taken does nothing.
    virtual bool acceptsPointer() const { return isActiveAndEnabled(); }
    virtual void OnPointerDown(vec2 position) {}
    virtual void OnPointerMove(vec2 position, vec2 delta) {}
    // `overSelf`: the release is on this handler (a hit test at the release point finds it).
    virtual void OnPointerUp(vec2 position, bool overSelf) {}
};

}  // namespace deepreef
