#include "autopilot/treasure_pilot.h"

#include <cmath>
#include <limits>

#include "autopilot/level_watch.h"
#include "autopilot/pilot_inputs.h"
#include "platform/headless/session.h"
#include "platform/kits/swimmer_controller.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef {
namespace {

constexpr float kCruiseSpeed = 6;  // the swimmer's speed at full stick
constexpr float kClimbSpeed = 3;   // its ascend and descend speed
constexpr float kLookAhead = 7;    // how far ahead rock is looked for
// Creatures are kept at least this far off, and further for each second of reaction: a shark
// swims up to 7 units a second, and a late pilot sees it where it was.
constexpr float kCreatureRoom = 18;
constexpr float kCreatureRoomPerSecond = 12;
constexpr float kTankWhenAirBelow = 0.45f;
constexpr float kNearbyTank = 20;  // a tank this close is taken whenever tanks show
constexpr float kNearbyTankAir = 0.75f;

const SceneObject* NearestActiveChild(const SceneObject* group, vec3 at) {
    if (group == nullptr || !group->activeInHierarchy()) return nullptr;
    const SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const SceneObject* c : group->children()) {
        if (!c->activeInHierarchy()) continue;
        const float d = glm::distance(c->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace

TreasurePilot::TreasurePilot(HeadlessSession& session, double reactionSeconds, bool careless)
    : session_(session), reaction_(reactionSeconds), careless_(careless) {}

TreasurePilot::Decision TreasurePilot::Decide(const LevelWatch& watch) {
    const SceneObject* diver = watch.diver();
    const SceneObject* target = session_.runtime().scenes().FindWithTag("EndPoint");
    if (diver == nullptr || target == nullptr || !watch.playing()) return {};
    const vec3 at = diver->transform().position();
    vec3 goal = target->transform().position();

    if (const CanvasMannager* controller = CanvasMannager::Instance.get()) {
        if (const SceneObject* tank = NearestActiveChild(controller->PumpFuelObjects.get(), at)) {
            const float toTank = glm::distance(tank->transform().position(), at);
            if (watch.air() < kTankWhenAirBelow ||
                (watch.air() < kNearbyTankAir && toTank < kNearbyTank)) {
                goal = tank->transform().position();
            }
        }
    }

    const auto* swimmer = diver->GetComponent<SwimmerController>();
    const auto solid = static_cast<std::uint32_t>(swimmer != nullptr ? swimmer->solidLayers : -1);
    vec3 heading = rock_.Heading(at, goal, solid, kLookAhead);
    if (!careless_) {
        const float room =
            kCreatureRoom + kCreatureRoomPerSecond * static_cast<float>(reaction_.seconds());
        heading =
            AroundCreatures(heading, at, CreaturePositions(session_.runtime().scenes()), room);
    }

    // Slower close in when reacting late, so as not to overshoot what was seen.
    const double lag = reaction_.seconds();
    const float distance = glm::distance(at, goal);
    const float throttle =
        lag > 0 ? glm::clamp(0.5f * distance / (kCruiseSpeed * static_cast<float>(lag)), 0.2f, 1.0f)
                : 1.0f;
    const double period = glm::max(lag, 1.0 / 60.0);
    const double gain = lag > 0 ? 0.5 : 1.0;
    const float rise = heading.y * glm::min(distance, kLookAhead);
    const double climb = std::copysign(glm::min(period, gain * std::abs(rise) / kClimbSpeed), rise);
    return {heading, throttle, std::abs(rise) > 0.15f ? climb : 0.0};
}

void TreasurePilot::Act(const Decision& decision, PilotInputs& inputs, double now) {
    const SceneObject* diver = session_.runtime().scenes().FindWithTag("Player");
    if (diver == nullptr) return;
    const auto* swimmer = diver->GetComponent<SwimmerController>();
    if (swimmer == nullptr) return;
    const vec3 forward = swimmer->StickForward();
    const vec3 right{forward.z, 0, -forward.x};
    vec3 flat{decision.heading.x, 0, decision.heading.z};
    const float flatLength = glm::length(flat);
    vec2 axes(0);
    if (flatLength > 1e-3f) {
        flat /= flatLength;
        // Full stick along the flat part; a steep climb leaves the stick where it points.
        const float share = glm::min(1.0f, flatLength * 1.5f);
        axes = vec2(glm::dot(flat, right), glm::dot(flat, forward)) * (decision.throttle * share);
    }
    stick_.Set(inputs, axes);
    climb_.Climb(inputs, now, decision.climb);
}

void TreasurePilot::Step(const LevelWatch& watch, PilotInputs& inputs) {
    const RuntimeContext::Scope scope(session_.runtime().context());
    const double now = watch.Now();
    reaction_.Step(
        now, [&] { return Decide(watch); }, [&](const Decision& due) { Act(due, inputs, now); });
}

}  // namespace deepreef
