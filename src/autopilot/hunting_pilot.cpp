#include "autopilot/hunting_pilot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "autopilot/level_watch.h"
#include "autopilot/pilot_inputs.h"
#include "hunting/fish_ai.h"
#include "platform/headless/session.h"
#include "platform/kits/first_person_shooter.h"

namespace deepreef {
namespace {

constexpr float kClimbSpeed = 3.5f;  // the hunting diver's ascend and descend speed
constexpr float kFarthestShot = 40;  // fire only inside the speargun's reach, with a margin
// Creatures are kept beyond the largest one's attack range and half its body, and further for
// each second of reaction: a chasing creature closes about 5 units a second, and a late pilot
// sees it where it was.
constexpr float kKeepAway = 20;
constexpr float kKeepAwayPerSecond = 15;
constexpr float kCloseInMargin = 8;  // swim nearer while the target is this far beyond
constexpr float kSurfaceMargin = 2;  // stay this far under the water surface
constexpr float kLookAhead = 5;

// The view the shooter aims with: its `view` child, else the diver itself.
constexpr float kSpawnMargin = 4;  // kept this far outside the spawn boxes while shooting

// The way out of the nearest spawn box (grown by the margin) that `at` lies in, along the ground:
// a new creature may appear anywhere in a box, on top of the diver. Zero when in none.
vec3 OutOfSpawnBoxes(const SceneManager& scenes, vec3 at) {
    vec3 out(0);
    float shortest = std::numeric_limits<float>::max();
    scenes.ForEachActive([&](SceneObject& o) {
        const auto* spawner = o.GetComponent<FishAI>();
        if (spawner == nullptr) return;
        const vec3 half = spawner->SpwanArea() * o.transform().lossyScale() + kSpawnMargin;
        const vec3 d = at - o.transform().position();
        if (std::abs(d.x) >= half.x || std::abs(d.y) >= half.y || std::abs(d.z) >= half.z) return;
        const float exitX = half.x - std::abs(d.x);
        const float exitZ = half.z - std::abs(d.z);
        const float exit = glm::min(exitX, exitZ);
        if (exit >= shortest) return;
        shortest = exit;
        out = exitX < exitZ ? vec3(d.x < 0 ? -1 : 1, 0, 0) : vec3(0, 0, d.z < 0 ? -1 : 1);
    });
    return out;
}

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

    const float keepAway = kKeepAway + kKeepAwayPerSecond * static_cast<float>(reaction_.seconds());
    d.fire = nearest < kFarthestShot;
    const vec3 toTarget = glm::normalize(d.aimAt - at);
    // Nearer while out of reach; out of the spawn boxes while shooting; away from any creature
    // that comes too close, first of all.
    vec3 motion = nearest > keepAway + kCloseInMargin ? toTarget : vec3(0);
    if (d.fire) {
        const vec3 leave = OutOfSpawnBoxes(session_.runtime().scenes(), at);
        if (glm::dot(leave, leave) > 0) motion = leave;
    }
    motion = AwayFromCreatures(motion, at, creatures, keepAway);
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
    const double now = watch.Now();
    reaction_.Step(
        now, [&] { return Decide(watch); }, [&](const Decision& due) { Act(due, inputs, now); });
}

}  // namespace deepreef
