/*
 * Turns a wanted direction in the world into inputs the session can run. A heading is found by
 * casting rays past solid colliders, can then be bent by creature positions, and is carried out as
 * stick, climb and fire commands sent through PilotInputs. The free functions keep no state.
 * RockSteering remembers the side it last turned to, and the hands remember their last command or
 * when their hold ends, so they can be called every frame without repeating themselves.
 */
#include "autopilot/pilot_moves.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "autopilot/pilot_inputs.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_manager.h"

namespace deepreef {
namespace {

// A stick held "for good": it is replaced by the next stick command long before this runs out.
constexpr double kStickHoldSeconds = 3600;
// Holds shorter than this are not worth a key press.
constexpr double kShortestHold = 1.0 / 120.0;

// Clear when no solid lies on the line, nor on lines a body's half-width to each side.
bool Clear(vec3 from, vec3 direction, float distance, std::uint32_t mask) {
    constexpr float kHalfWidth = 0.5f;
    // Close to vertical, the cross product with kUp shrinks towards zero and cannot be normalized,
    // so kForward takes its place once |y| passes 0.95.
    const vec3 side =
        glm::normalize(glm::cross(direction, std::abs(direction.y) > 0.95f ? kForward : kUp)) *
        kHalfWidth;
    const vec3 lift = glm::normalize(glm::cross(side, direction)) * kHalfWidth;
    RaycastHit hit;
    for (const vec3 offset : {vec3(0), side, -side, lift, -lift}) {
        if (Physics::Raycast(from + offset, direction, distance, mask, hit)) return false;
    }
    return true;
}

// Yaws first, then pitches about the level axis square to the yawed direction, so a positive pitch
// lifts it towards kUp: a level direction pitched by 35 degrees gets y = 0.57. A direction already
// vertical has no such axis and comes back without the pitch.
vec3 Turned(vec3 direction, float yawDegrees, float pitchDegrees) {
    const quat yaw = glm::angleAxis(glm::radians(yawDegrees), kUp);
    vec3 d = yaw * direction;
    if (pitchDegrees != 0) {
        vec3 axis = glm::cross(d, kUp);
        if (glm::dot(axis, axis) < 1e-6f) return d;
        d = glm::angleAxis(glm::radians(pitchDegrees), glm::normalize(axis)) * d;
    }
    return glm::normalize(d);
}

}  // namespace

std::vector<vec3> CreaturePositions(const SceneManager& scenes) {
    std::vector<vec3> out;
    scenes.ForEachActive([&](SceneObject& o) {
        if (o.layer() == kCreatureLayer) out.push_back(o.transform().position());
    });
    return out;
}

vec3 ClearHeading(vec3 from, vec3 goal, std::uint32_t solidMask, float lookAhead, float turnSide) {
    const vec3 to = goal - from;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return vec3(0);
    const vec3 straight = to / distance;
    // Rock beyond the goal does not block the straight line, whereas the turned directions below
    // must be clear for the whole lookAhead.
    const float reach = glm::min(distance, lookAhead);
    static constexpr std::array<float, 8> kTurns{20, -20, 40, -40, 65, -65, 90, -90};
    static constexpr std::array<float, 3> kPitches{0, 35, 70};
    if (Clear(from, straight, reach, solidMask)) return straight;
    // Every turn is tried level before any is tried at 35 degrees, so a wide 90 degree turn wins
    // over a climb.
    for (const float pitch : kPitches) {
        for (const float turn : kTurns) {
            const vec3 d = Turned(straight, turnSide < 0 ? -turn : turn, pitch);
            if (Clear(from, d, lookAhead, solidMask)) return d;
        }
    }
    return kUp;  // boxed in: rise
}

vec3 RockSteering::Heading(vec3 from, vec3 goal, std::uint32_t solidMask, float lookAhead) {
    const vec3 heading = ClearHeading(from, goal, solidMask, lookAhead, side_);
    if (glm::dot(heading, heading) < 1e-6f) return heading;
    // The side of the way straight to the goal the heading turned to, if it turned.
    const float turned = glm::cross(glm::normalize(goal - from), heading).y;
    // A positive cross product means a turn of positive yaw; a level turn of 20 degrees gives
    // 0.34. Going straight or rising along kUp gives about 0 and keeps the remembered side.
    if (std::abs(turned) > 0.1f) side_ = turned > 0 ? 1.0f : -1.0f;
    return heading;
}

vec3 AwayFromCreatures(vec3 heading, vec3 at, const std::vector<vec3>& creatures, float keepAway) {
    vec3 push(0);
    for (const vec3 c : creatures) {
        const vec3 away = at - c;
        const float d = glm::length(away);
        if (d >= keepAway || d < 1e-3f) continue;
        // The push falls from 2 beside the creature to 0 at keepAway. At half that distance it is
        // 1, as strong as a unit heading.
        push += away / d * (2.0f * (keepAway - d) / keepAway);
    }
    const vec3 steered = heading + push;
    return glm::dot(steered, steered) > 1e-6f ? glm::normalize(steered) : heading;
}

vec3 AroundCreatures(vec3 heading, vec3 at, const std::vector<vec3>& creatures, float keepAway) {
    vec3 steered = heading;
    for (const vec3 c : creatures) {
        const vec3 away = at - c;
        const float d = glm::length(away);
        if (d >= keepAway || d < 1e-3f) continue;
        const vec3 out = away / d;
        // Only the part of the motion that closes in is removed, so swimming past is kept. Heading
        // straight at a creature 9 away with keepAway 18, closing is 1 and leaves zero, then the
        // push adds 1.5 outwards.
        const float closing = -glm::dot(steered, out);
        if (closing > 0) steered += out * closing;
        steered += out * (3.0f * (keepAway - d) / keepAway);
    }
    return glm::dot(steered, steered) > 1e-6f ? glm::normalize(steered) : heading;
}

void ClimbHand::Climb(PilotInputs& inputs, double now, double seconds) {
    if (now < busyUntil_ || std::abs(seconds) < kShortestHold) return;
    char command[64];
    std::snprintf(command, sizeof command, "hold %s %.3f", seconds > 0 ? "ascend" : "descend",
                  std::abs(seconds));
    // A refused command leaves busyUntil_ alone, so the next call may try again.
    if (inputs.Send(command)) busyUntil_ = now + std::abs(seconds);
}

std::string StickCommand(vec2 axes, double seconds) {
    char command[64];
    // Adding 0.0f turns a negative zero into plain zero, which would otherwise print as "-0.00"
    // and look like a new stick value to StickHand.
    std::snprintf(command, sizeof command, "stick %.2f %.2f %g", axes.x + 0.0f, axes.y + 0.0f,
                  seconds);
    return command;
}

void StickHand::Set(PilotInputs& inputs, vec2 axes) {
    std::string command = StickCommand(axes, kStickHoldSeconds);
    // Comparing the text means that changes lost in rounding to two decimals send nothing.
    if (command == last_) return;
    if (inputs.Send(command)) last_ = std::move(command);
}

void FireHand::Fire(PilotInputs& inputs, double now, double seconds) {
    if (now < busyUntil_) return;
    char command[48];
    std::snprintf(command, sizeof command, "hold fire %.3f", seconds);
    if (inputs.Send(command)) busyUntil_ = now + seconds;
}

}  // namespace deepreef
