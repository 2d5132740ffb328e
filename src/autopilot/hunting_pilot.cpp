#include "autopilot/hunting_pilot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "autopilot/level_watch.h"
#include "autopilot/pilot_inputs.h"
#include "platform/headless/session.h"
#include "platform/kits/first_person_shooter.h"

namespace deepreef {
namespace {

constexpr float kClimbSpeed = 3.5f;  // the hunting diver's ascend and descend speed
constexpr float kFarthestShot = 34;  // fire only inside the weapons' reach, with a margin
constexpr float kKeepAway = 17;      // beyond the largest creature's attack range
constexpr float kCloseIn = 26;       // swim nearer while the target is farther than this
constexpr float kSurfaceMargin = 2;  // stay this far under the water surface
constexpr float kLookAhead = 5;

// The view the shooter aims with: its `view` child, else the diver itself.
const Transform& ViewOf(const SceneObject& diver) {
    const auto* shooter = diver.GetComponent<FirstPersonShooter>();
    const SceneObject* view = shooter != nullptr ? shooter->view.get() : nullptr;
    return view != nullptr ? view->transform() : diver.transform();
}

float YawTowards(vec3 d) {
    return glm::degrees(std::atan2(d.x, d.z));
}

// Positive pitch looks down.
float PitchTowards(vec3 d) {
    return -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
}

}  // namespace

HuntingPilot::HuntingPilot(HeadlessSession& session, double reactionSeconds)
    : session_(session), reaction_(reactionSeconds) {}

HuntingPilot::Decision HuntingPilot::Decide(const LevelWatch& watch) const {
    const SceneObject* diver = watch.diver();
    if (diver == nullptr || !watch.playing()) return {};
    const vec3 eye = ViewOf(*diver).position();
    const std::vector<vec3> creatures = CreaturePositions(session_.runtime().scenes());
    Decision d;
    float nearest = std::numeric_limits<float>::max();
    for (const vec3 c : creatures) {
        const float distance = glm::distance(c, eye);
        if (distance < nearest) {
            nearest = distance;
            d.aimAt = c;
            d.hasTarget = true;
        }
    }
    const vec3 at = diver->transform().position();
    if (!d.hasTarget) return d;

    d.fire = nearest < kFarthestShot;
    const vec3 toTarget = glm::normalize(d.aimAt - at);
    vec3 motion =
        AwayFromCreatures(nearest > kCloseIn ? toTarget : vec3(0), at, creatures, kKeepAway);
    if (glm::dot(motion, motion) > 1e-6f) {
        const auto* shooter = diver->GetComponent<FirstPersonShooter>();
        const auto solid =
            static_cast<std::uint32_t>(shooter != nullptr ? shooter->solidLayers : -1);
        motion = ClearHeading(at, at + motion * kLookAhead * 2.0f, solid, kLookAhead);
    }
    // Keep under the surface, whatever the motion wants.
    float rise = motion.y * kLookAhead;
    if (at.y + rise > -kSurfaceMargin) rise = -kSurfaceMargin - at.y;
    const double lag = reaction_.seconds();
    const double period = glm::max(lag, 1.0 / 60.0);
    const double gain = lag > 0 ? 0.5 : 1.0;
    if (std::abs(rise) > 0.2f) {
        d.climb = std::copysign(glm::min(period, gain * std::abs(rise) / kClimbSpeed), rise);
    }
    d.motion = motion;
    return d;
}

void HuntingPilot::Act(const Decision& decision, PilotInputs& inputs, double now) {
    const SceneObject* diver = session_.runtime().scenes().FindWithTag("Player");
    if (diver == nullptr) return;
    if (decision.hasTarget) {
        const Transform& view = ViewOf(*diver);
        const vec3 to = decision.aimAt - view.position();
        const float yaw = diver->transform().eulerAngles().y;
        const float pitch = DeltaAngle(0, view.localEulerAngles().x);
        const float dx = DeltaAngle(yaw, YawTowards(to));
        const float dy = -(PitchTowards(to) - pitch);
        if (std::abs(dx) > 0.05f || std::abs(dy) > 0.05f) {
            char command[64];
            std::snprintf(command, sizeof command, "look %.2f %.2f", dx, dy);
            inputs.Send(command);
        }
    }
    if (decision.fire) fire_.Fire(inputs, now, glm::max(reaction_.seconds(), 0.1));

    // The stick moves along the body's flattened forward and right.
    const float yaw = glm::radians(diver->transform().eulerAngles().y);
    const vec3 forward{std::sin(yaw), 0, std::cos(yaw)};
    const vec3 right{forward.z, 0, -forward.x};
    const vec3 flat{decision.motion.x, 0, decision.motion.z};
    stick_.Set(inputs, vec2(glm::dot(flat, right), glm::dot(flat, forward)));
    climb_.Climb(inputs, now, decision.climb);
}

void HuntingPilot::Step(const LevelWatch& watch, PilotInputs& inputs) {
    const RuntimeContext::Scope scope(session_.runtime().context());
    const Clock& clock = session_.runtime().clock();
    const double now = clock.time() + static_cast<double>(clock.deltaTime());
    if (reaction_.DecisionDue(now)) reaction_.Decide(now, Decide(watch));
    if (const auto due = reaction_.TakeDue(now)) Act(*due, inputs, now);
}

}  // namespace deepreef
