// AIMove: the swimming of one fish, added by its spawner (FishAI) to every fish it spawns.
//
// At start it finds the spawner above the fish's parent (the fish is filed under its group's
// object, which is under the spawner), looks up the fish's animator and grows the fish by a
// random amount r in 0..4: (1.5 r, r, r) is added to its local scale. Every frame, whatever the
// play state: while it has a target it turns towards it (a slerp by f x speed x frame time, f
// drawn in 1..3 every frame) and moves towards it by at most speed x frame time; without one it
// draws a way point from the spawner, refusing (for this frame) the one it last swam to, and a
// new speed in 1..7 units per second for the leg. Arriving (within 0.00001 units) drops the
// target, so the fish waits at least one frame at each way point.
//
// A leg's target is kept in the space of the fish's parent (its group), taken when the leg
// begins, so the fish keeps its course if the whole spawner is moved. A fish with no spawner
// above it logs an error at start and stays where it is.
#pragma once

#include "platform/animation/animator.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class FishAI;

class AIMove : public Component {
public:
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kMaxSpeed = 7.0f;

    Ref<FishAI> m_AIMannager;
    bool m_hasTarget = false;
    bool m_Turning = false;  // read and written by no operation
    vec3 m_waypont{0};
    vec3 m_lastwaypoint{0};
    Ref<Animator> m_animator;  // looked up at start; nothing plays it
    float m_speed = 0;

    void OnStart() override;
    void OnUpdate() override;

    void SetupNPC();
    // Draws a way point; true (with a new speed in [Start, End]) when it differs from the last
    // one, else draws once more without using it and returns false.
    bool CanFindTarget(float Start, float End);
    void RotateMPC(vec3 waypoint, float CurrentSpeed);

    static void Reflect(TypeBuilder<AIMove>& t);

private:
    vec3 WorldPosition() const;
    // Moves the fish towards the target by this frame's step; true when it is there.
    bool StepTowardsTarget(vec3 from);

    vec3 localTarget_{0};    // m_waypont in the parent's space, taken when the leg begins
    vec3 facingHeading_{0};  // the direction facing_ looks along
    quat facing_{1, 0, 0, 0};
};

}  // namespace deepreef
