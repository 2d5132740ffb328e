// MyArrow: the guidance arrow carried by a diver. It points at the route's current target, the
// one active object tagged "EndPoint" (the next checkpoint or the goal chest), and keeps
// PlayState.MyDistance at the distance to it. It runs in the late step, after every per-frame
// step and the frame's pickups, whether or not play is running: when its target has just been
// collected (is no longer active) it finds the newly revealed one that same frame.
#pragma once

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyArrow : public Component {
public:
    ObjectRef target;

    void OnStart() override;
    void OnLateUpdate() override;

    static void Reflect(TypeBuilder<MyArrow>& t);
};

}  // namespace deepreef
