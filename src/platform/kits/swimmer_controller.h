// The third-person swimmer: moves its diver by the movement stick and the ascend/descend keys at
// a cruising speed, steering relative to the camera and in the style its steering source gives
// (without one: the active camera, third-person style). It keeps the diver out of solid
// colliders (seabed, rocks) and at or below the water surface, and sets the diver's RigidBody
// velocity to the speed it swam, so a follow camera can read it. While its steering source
// allows no swimming it stays where it is, at rest.
#pragma once

#include <cstdint>

#include "platform/math/math.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class Camera;
class SteeringSource;

class SwimmerController : public Component {
public:
    ObjectRef steeringSource;       // the object whose component implements SteeringSource
    float speed = 6;                // cruising speed at full stick, units per second
    float verticalSpeed = 3;        // ascend and descend, units per second
    float turnSpeed = 120;          // first person: degrees per second at full stick
    float turnTowardsMotion = 360;  // third person: degrees per second towards the motion
    float maxHeight = 0;            // the water surface: the diver's origin stays at or below it
    float radius = 0.5f;            // push-out sphere when the diver has no capsule or sphere
    int solidLayers = -1;           // layer mask of what the diver cannot swim into

    // Third-person steering: the flat direction full stick up swims along this frame (the steering
    // camera's forward laid flat), so that a player or a pilot can turn a wanted motion into stick.
    [[nodiscard]] vec3 StickForward() const;

    void OnUpdate() override;
    static void Reflect(TypeBuilder<SwimmerController>& t);

private:
    [[nodiscard]] SteeringSource* FindSteeringSource() const;
    // The camera the stick is read against: the source's, or the active one without a source.
    [[nodiscard]] static const Camera* SteeringCamera(SteeringSource* source);
    // The horizontal-and-forward motion this frame at full speed, turning the diver as it goes.
    vec3 SteeredMotion(SteeringSource* source, vec2 stick, float dt);
};

}  // namespace deepreef
