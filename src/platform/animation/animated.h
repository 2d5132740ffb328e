// The base of components that the frame moves on by its duration (Animator, AnimationPlayer).
// A running one is on its runtime's animation roster; the roster, advanced once a frame after the
// per-frame steps and delayed calls (which set animator parameters and start clips) and before
// the late steps (cameras then see the animated poses), moves them on in the order they started
// running.
#pragma once

#include <vector>

#include "platform/handles/refs.h"
#include "platform/scene/component.h"

namespace deepreef {

class Animated : public Component {
public:
    // Moves the animation on by `dt` seconds.
    virtual void Advance(float dt) = 0;

    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;
};

class AnimationRoster {
public:
    AnimationRoster() { running_.reserve(256); }

    void Add(Animated& component) { running_.emplace_back(&component); }
    void Remove(const Animated& component);
    // Moves every running animated component on by `dt` seconds.
    void Advance(float dt) const;

private:
    std::vector<Ref<Animated>> running_;
};

}  // namespace deepreef
