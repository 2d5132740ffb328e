// The base of components that the frame moves on by its duration (Animator, AnimationPlayer).
// A running one is on its runtime's animation roster; AdvanceAnimation, called once a frame
// after the per-frame steps and delayed calls (which set animator parameters and start clips)
// and before the late steps (cameras then see the animated poses), advances them in the order
// they started running.
#pragma once

#include "platform/scene/component.h"

namespace deepreef {

class Runtime;

class Animated : public Component {
public:
    // Moves the animation on by `dt` seconds.
    virtual void Advance(float dt) = 0;

    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;
};

void AdvanceAnimation(Runtime& runtime, float dt);

}  // namespace deepreef
