/*
 * Places the camera afresh in each late step from the target's pose and its own. Yaw and height
 * are read back from the camera's transform, while usedDistance and the two damping velocities
 * carry over in fields, so outside moves of the camera feed into the next step.
 */
#include "treasure_hunt/my_camera_script.h"

#include "platform/loop/time.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void MyCameraScript::Reflect(TypeBuilder<MyCameraScript>& t) {
    t.field("target", &MyCameraScript::target);
    t.field("distance", &MyCameraScript::distance);
    t.field("height", &MyCameraScript::height);
    t.field("heightDamping", &MyCameraScript::heightDamping);
    t.field("lookAtHeight", &MyCameraScript::lookAtHeight);
    t.field("parentRigidbody", &MyCameraScript::parentRigidbody);
    t.field("rotationSnapTime", &MyCameraScript::rotationSnapTime);
    t.field("distanceSnapTime", &MyCameraScript::distanceSnapTime);
    t.field("distanceMultiplier", &MyCameraScript::distanceMultiplier);
    t.field("lookAtVector", &MyCameraScript::lookAtVector);
    t.field("usedDistance", &MyCameraScript::usedDistance);
    t.field("wantedRotationAngle", &MyCameraScript::wantedRotationAngle);
    t.field("wantedHeight", &MyCameraScript::wantedHeight);
    t.field("currentRotationAngle", &MyCameraScript::currentRotationAngle);
    t.field("currentHeight", &MyCameraScript::currentHeight);
    t.field("currentRotation", &MyCameraScript::currentRotation);
    t.field("wantedPosition", &MyCameraScript::wantedPosition);
    t.field("yVelocity", &MyCameraScript::yVelocity);
    t.field("zVelocity", &MyCameraScript::zVelocity);
}

void MyCameraScript::OnStart() {
    // Taken once at start: a later change to lookAtHeight has no effect, and a lookAtVector set in
    // the content is overwritten.
    lookAtVector = vec3(0, lookAtHeight, 0);
}

void MyCameraScript::OnLateUpdate() {
    const SceneObject* followed = target.get();
    if (followed == nullptr) return;
    const float dt = Time::deltaTime();
    const Transform& body = followed->transform();
    wantedHeight = body.position().y + height;
    currentHeight = transform().position().y;
    wantedRotationAngle = body.eulerAngles().y;
    currentRotationAngle = transform().eulerAngles().y;
    currentRotationAngle =
        SmoothDampAngle(currentRotationAngle, wantedRotationAngle, yVelocity, rotationSnapTime, dt);
    // With heightDamping 2 and a 0.02 s frame the camera closes 0.04 of the gap, so 5 units shrink
    // by 0.2.
    currentHeight = LerpClamped(currentHeight, wantedHeight, heightDamping * dt);
    wantedPosition = vec3(body.position().x, currentHeight, body.position().z);
    const RigidBody* rigidBody = parentRigidbody.get();
    const float speed = rigidBody != nullptr ? glm::length(rigidBody->velocity()) : 0.0f;
    // A distance of 20, speed 10 and multiplier 0.5 aim for 25. zVelocity belongs to this damping
    // alone; sharing yVelocity would mix it with the yaw's.
    usedDistance = SmoothDampAngle(usedDistance, distance + speed * distanceMultiplier, zVelocity,
                                   distanceSnapTime, dt);
    // Only yaw turns the offset, so the camera's tilt changes neither the height set above nor the
    // horizontal distance.
    wantedPosition += EulerToQuat(vec3(0, currentRotationAngle, 0)) * vec3(0, 0, -usedDistance);
    transform().SetPosition(wantedPosition);
    // Must follow SetPosition, since the direction is taken from the camera's new place.
    transform().LookAt(body.position() + lookAtVector, kUp);
}

}  // namespace deepreef
