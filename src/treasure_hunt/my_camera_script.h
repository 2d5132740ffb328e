// MyCameraScript: an alternative follow camera. In its late step it swings round to the
// target's yaw (damped over rotationSnapTime), eases to `height` above it (heightDamping per
// second), stands usedDistance behind it and looks at the target raised by lookAtHeight. The
// distance is `distance` plus distanceMultiplier per unit of parentRigidbody's speed, damped
// over distanceSnapTime by the same angle damping as the yaw (its gap taken along the shorter
// arc of a 360-degree circle).
#pragma once

#include "platform/physics/rigid_body.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyCameraScript : public Component {
public:
    ObjectRef target;
    float distance = 20;
    float height = 5;
    float heightDamping = 2;
    float lookAtHeight = 0;
    Ref<RigidBody> parentRigidbody;
    float rotationSnapTime = 0.3f;
    float distanceSnapTime = 0;
    float distanceMultiplier = 0;
    vec3 lookAtVector{0};
    float usedDistance = 0;
    float wantedRotationAngle = 0;
    float wantedHeight = 0;
    float currentRotationAngle = 0;
    float currentHeight = 0;
    quat currentRotation{1, 0, 0, 0};
    vec3 wantedPosition{0};
    float yVelocity = 0;
    float zVelocity = 0;

    void OnStart() override;
    void OnLateUpdate() override;

    static void Reflect(TypeBuilder<MyCameraScript>& t);
};

}  // namespace deepreef
