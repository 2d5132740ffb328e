// What a swimmer steers by: a camera whose orientation the stick is read against, the style
// that goes with it, and whether it may swim at all just now. A level's camera switcher
// implements this; the swimmer finds it on the object its `steeringSource` field names.
#pragma once

namespace deepreef {

class Camera;

class SteeringSource {
public:
    virtual ~SteeringSource() = default;
    // The camera to steer relative to; null: steer along the world axes.
    virtual Camera* SteeringCamera() = 0;
    // True: the stick moves along the camera's flattened forward and right and the swimmer turns
    // towards its motion. False: the stick's x turns the swimmer, its y moves along its forward.
    virtual bool ThirdPersonSteering() = 0;
    // False: the swimmer stays where it is (play is stopped: before it starts, paused, ended).
    virtual bool SwimmingAllowed() { return true; }
};

}  // namespace deepreef
