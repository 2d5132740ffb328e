/*
 * Turns the stick and climb keys into one frame of swimming. Each update looks up the steering
 * source afresh, lets it veto the frame, then gets a flat motion while turning the diver. The
 * wanted position goes through the shared push-out code, and the velocity reported comes from the
 * distance really covered.
 */
#include "platform/kits/swimmer_controller.h"

#include <cmath>

#include "platform/input/input_state.h"
#include "platform/kits/kit_motion.h"
#include "platform/kits/steering_source.h"
#include "platform/loop/time.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Limits the stick to unit length so that a diagonal is no faster: (1, 1) becomes about (0.71,
// 0.71), while (0.3, 0.4) keeps its length of 0.5.
vec2 ClampedStick(vec2 stick) {
    const float length = glm::length(stick);
    return length > 1 ? stick / length : stick;
}

// The camera's forward laid flat; looking straight down or up, its up axis laid flat instead.
vec3 FlatForward(const Camera* camera) {
    if (camera == nullptr) return kForward;
    const Transform& t = camera->transform();
    // An axis pointing straight up or down has nothing left once y is cleared, and normalizing it
    // would divide by zero, so the next axis is tried.
    for (vec3 axis : {t.forward(), t.up()}) {
        axis.y = 0;
        if (glm::dot(axis, axis) > 1e-6f) return glm::normalize(axis);
    }
    return kForward;
}

// Yaw is measured from +z towards +x, hence x before z: (0, 0, 1) gives 0 degrees and (1, 0, 0)
// gives 90.
float YawOf(vec3 direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

SteeringSource* SwimmerController::FindSteeringSource() const {
    const SceneObject* holder = steeringSource.get();
    if (holder == nullptr) return nullptr;
    for (const auto& c : holder->components()) {
        if (auto* source = dynamic_cast<SteeringSource*>(c.get())) return source;
    }
    return nullptr;
}

const Camera* SwimmerController::SteeringCamera(SteeringSource* source) {
    return source != nullptr ? source->SteeringCamera() : Camera::Active();
}

vec3 SwimmerController::StickForward() const {
    return FlatForward(SteeringCamera(FindSteeringSource()));
}

vec3 SwimmerController::SteeredMotion(SteeringSource* source, vec2 stick, float dt) {
    const bool thirdPerson = source == nullptr || source->ThirdPersonSteering();
    Transform& t = transform();
    const float yaw = t.eulerAngles().y;
    if (!thirdPerson) {
        // The turn comes first, so the forward read next already follows the new heading.
        t.SetRotation(EulerToQuat({0, yaw + stick.x * turnSpeed * dt, 0}));
        return t.forward() * stick.y;
    }
    const vec3 forward = FlatForward(SteeringCamera(source));
    const vec3 right{forward.z, 0, -forward.x};
    const vec3 motion = forward * stick.y + right * stick.x;
    if (glm::dot(motion, motion) > 1e-6f) {
        const float turn = DeltaAngle(yaw, YawOf(motion));
        // At 360 degrees per second and a 0.02 s frame the step is 7.2 degrees, so a 90 degree
        // turn is spread over several frames.
        const float step = turnTowardsMotion * dt;
        t.SetRotation(EulerToQuat({0, yaw + glm::clamp(turn, -step, step), 0}));
    }
    return motion;
}

void SwimmerController::OnUpdate() {
    const float dt = Time::deltaTime();
    // The velocity below divides by dt, so a frame without time is skipped.
    if (dt <= 0) return;
    SteeringSource* source = FindSteeringSource();
    if (source != nullptr && !source->SwimmingAllowed()) {
        ReportVelocity(object(), vec3(0));
        return;
    }
    const vec3 motion = SteeredMotion(source, ClampedStick(Input::Stick()), dt);
    const float climb = (Input::GetKey(VirtualKey::Ascend) ? 1.0f : 0.0f) -
                        (Input::GetKey(VirtualKey::Descend) ? 1.0f : 0.0f);
    const vec3 from = transform().position();
    vec3 wanted = from + (motion * speed + kUp * (climb * verticalSpeed)) * dt;
    wanted.y = glm::min(wanted.y, maxHeight);
    vec3 to =
        PositionOutsideSolids(object(), wanted, static_cast<std::uint32_t>(solidLayers), radius);
    // The push-out may lift the diver, so the limit is applied again.
    to.y = glm::min(to.y, maxHeight);
    transform().SetPosition(to);
    ReportVelocity(object(), (to - from) / dt);
}

void SwimmerController::Reflect(TypeBuilder<SwimmerController>& t) {
    t.field("steeringSource", &SwimmerController::steeringSource);
    t.field("speed", &SwimmerController::speed, FieldBound::NonNegative);
    t.field("verticalSpeed", &SwimmerController::verticalSpeed, FieldBound::NonNegative);
    t.field("turnSpeed", &SwimmerController::turnSpeed, FieldBound::NonNegative);
    t.field("turnTowardsMotion", &SwimmerController::turnTowardsMotion);
    t.field("maxHeight", &SwimmerController::maxHeight);
    t.field("radius", &SwimmerController::radius, FieldBound::Positive);
    t.field("solidLayers", &SwimmerController::solidLayers);
}

}  // namespace deepreef
