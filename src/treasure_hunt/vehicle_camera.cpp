/*
 * Places the camera once per late step, either at a fixed viewpoint or behind the diver. The start
 * picks the diver and collects the viewpoints before it checks Switch, because the valid range
 * depends on how many were found. After that Switch alone selects the branch, and the two damping
 * velocities carry the follow motion from frame to frame.
 */
#include "treasure_hunt/vehicle_camera.h"

#include <array>
#include <string>

#include "core/progress_store.h"
#include "platform/input/input_state.h"
#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "treasure_hunt/object_lists.h"

namespace deepreef {
namespace {

constexpr std::array<std::string_view, 4> kViewpointNames = {"Cam1", "Cam2", "Cam3", "Cam4"};

}  // namespace

void VehicleCamera::Reflect(TypeBuilder<VehicleCamera>& t) {
    t.field("MyPlayer", &VehicleCamera::MyPlayer);
    t.field("target", &VehicleCamera::target);
    t.field("smooth", &VehicleCamera::smooth);
    t.field("distance", &VehicleCamera::distance);
    t.field("height", &VehicleCamera::height);
    t.field("Angle", &VehicleCamera::Angle);
    t.field("lineOfSightMask", &VehicleCamera::lineOfSightMask);
    t.field("cameraSwitchView", &VehicleCamera::cameraSwitchView);
    t.field("Switch", &VehicleCamera::Switch);
    t.field("yVelocity", &VehicleCamera::yVelocity);
    t.field("xVelocity", &VehicleCamera::xVelocity);
    t.op("CameraBtnFunction", &VehicleCamera::CameraBtnFunction);
}

void VehicleCamera::OnStart() {
    target = treasure_hunt::EntryOrFirst(MyPlayer, ProgressStore::GetInt(keys::BikeNumber),
                                         "VehicleCamera", "MyPlayer", keys::BikeNumber);
    // Found viewpoints are appended in name order behind any entries the list already holds. A
    // missing one moves the later ones down: with an empty list and no Cam2, Switch 2 stands at
    // Cam3.
    for (const std::string_view name : kViewpointNames) {
        if (SceneObject* view = World::Find(name)) {
            cameraSwitchView.emplace_back(view);
        } else {
            Log::Error(object().Path() + ": VehicleCamera finds no active viewpoint \"" +
                       std::string(name) + "\"; the view cycle goes without it");
        }
    }
    Switch = CheckedSwitch();
}

int VehicleCamera::CheckedSwitch() {
    const int views = static_cast<int>(cameraSwitchView.size());
    if (Switch >= 0 && Switch <= views) return Switch;
    Log::Error(object().Path() + ": VehicleCamera.Switch is " + std::to_string(Switch) +
               " but there are " + std::to_string(views) +
               " viewpoints; following the diver (0) instead");
    return 0;
}

// Checked first, so the step never leaves 0..views (nor overflows).
void VehicleCamera::CameraBtnFunction() {
    // With four views, 4 steps to 5 and wraps to 0, while an invalid 9 is first taken as 0 and so
    // ends at 1.
    Switch = CheckedSwitch() + 1;
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::OnLateUpdate() {
    // The key is read before the camera is placed, so a new view shows in the same frame.
    if (Input::GetKeyDown(VirtualKey::NextView)) CameraBtnFunction();
    // Switch counts from 1 and the list from 0. If the chosen viewpoint is gone the camera stays
    // where it is; an out-of-range Switch falls through to following.
    if (Switch >= 1 && Switch <= static_cast<int>(cameraSwitchView.size())) {
        if (const SceneObject* view =
                cameraSwitchView[static_cast<std::size_t>(Switch - 1)].get()) {
            StandAtViewpoint(*view);
        }
        return;
    }
    if (const SceneObject* diver = target.get()) Follow(*diver);
}

void VehicleCamera::StandAtViewpoint(const SceneObject& view) {
    transform().SetPosition(view.transform().position());
    // At 60 frames a second each frame covers 5/60, about 8%, of the remaining turn; the clamp
    // prevents overshoot on frames longer than 0.2 seconds.
    transform().SetRotation(LerpClamped(transform().rotation(), view.transform().rotation(),
                                        kViewpointEasing * Time::deltaTime()));
}

void VehicleCamera::Follow(const SceneObject& diver) {
    const float dt = Time::deltaTime();
    const vec3 mine = transform().eulerAngles();
    const vec3 theirs = diver.transform().eulerAngles();
    // A diver pitched at 10 with Angle 20 gives a target of 30. Each velocity is named after the
    // axis turned about, so xVelocity belongs to pitch and yVelocity to yaw.
    const float pitch = SmoothDampAngle(mine.x, theirs.x + Angle, xVelocity, smooth, dt);
    const float yaw = SmoothDampAngle(mine.y, theirs.y, yVelocity, smooth, dt);
    transform().SetEulerAngles({pitch, yaw, 0});
    // The direction uses the rotation just set, so position and view agree within the frame; only
    // the angles are damped.
    const vec3 direction = transform().rotation() * kBack;
    const vec3 pivot = diver.transform().position() + vec3(0, height, 0);
    transform().SetPosition(pivot + direction * Reach(pivot, direction));
}

float VehicleCamera::Reach(vec3 pivot, vec3 direction) const {
    // An empty mask can match no layer, so the ray is skipped.
    if (lineOfSightMask == 0) return distance;
    RaycastHit hit;
    const bool blocked = Physics::Raycast(pivot, direction, distance,
                                          static_cast<std::uint32_t>(lineOfSightMask), hit);
    return blocked ? hit.distance : distance;
}

}  // namespace deepreef
