// A kinematic body: the game and the kits move its object, the physics scene follows. Colliders on
// its object and below it move with it and count as having a body, which is what makes their
// pairs report events.
//
// Its velocity is measured at each physics step from the movement since the previous measurement
// (over the game time between them), unless someone set it since then: a controller that knows
// its intended velocity sets it every frame, and readers (a follow camera) see that.
#pragma once

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class PhysicsScene;

class RigidBody : public Component {
public:
    vec3 velocity() const { return velocity_; }
    void SetVelocity(vec3 velocity);

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<RigidBody>& t);

    // For the physics scene, at each physics step: measures the velocity at game time `now`.
    void Measure(double now);

private:
    friend class PhysicsScene;
    vec3 velocity_{0};
    vec3 measuredFrom_{0};
    double measuredAt_ = 0;
    bool hasBaseline_ = false;
    bool velocitySet_ = false;       // set since the last measurement
    PhysicsScene* scene_ = nullptr;  // where it is listed while it runs
    int slot_ = -1;                  // index in that scene's list of running bodies
};

}  // namespace deepreef
