// VehicleCamera: the level's main follow camera. In its late step it trails the diver chosen by
// "BikeNumber": its pitch (the diver's pitch + Angle) and yaw (the diver's yaw) are damped
// towards the diver's over about `smooth` seconds, and it sits `distance` behind a pivot
// `height` above the diver, pulled in to the first obstacle on a layer of `lineOfSightMask`
// when one blocks the view. Key L (or the bound control) steps through the fixed viewpoints
// "Cam1".."Cam4" and back to following: Switch 0 follows, Switch k stands at viewpoint k, where
// the position jumps at once and the rotation eases in. A Switch outside 0 to the number of
// viewpoints (from the content) is logged once as an error and taken as 0, following, which is
// what the camera shows for it; the next step goes to viewpoint 1.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class VehicleCamera : public Component {
public:
    std::vector<ObjectRef> MyPlayer;  // the divers, in the controller's order
    ObjectRef target;                 // the diver followed, set at start
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    int lineOfSightMask = 0;  // bit n: physics layer n blocks the view
    std::vector<ObjectRef> cameraSwitchView;
    int Switch = 0;
    float yVelocity = 0;
    float xVelocity = 0;

    // Rotation easing towards a fixed viewpoint, per second.
    static constexpr float kViewpointEasing = 5;

    void OnStart() override;
    void OnLateUpdate() override;

    void CameraBtnFunction();

    static void Reflect(TypeBuilder<VehicleCamera>& t);

private:
    // Switch, or 0 with an error when it names no view.
    int CheckedSwitch();
    void StandAtViewpoint(const SceneObject& view);
    void Follow(const SceneObject& diver);
    // How far from `pivot` along `direction` the camera may sit: `distance`, or the distance to
    // the first masked obstacle.
    float Reach(vec3 pivot, vec3 direction) const;
};

}  // namespace deepreef
