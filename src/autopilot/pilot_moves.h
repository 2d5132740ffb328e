// What both pilots do with their hands and eyes: read where things are, find a way round rock,
// and turn a wanted world motion into stick and ascend/descend inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/math.h"

namespace deepreef {

class PilotInputs;
class SceneManager;
class SceneObject;

// The creatures (objects on the creature layer) active in the scene, by position.
[[nodiscard]] std::vector<vec3> CreaturePositions(const SceneManager& scenes);

// A direction of travel from `from` towards `goal` that is clear of the solid colliders in
// `solidMask` for `lookAhead` units: the straight line when it is, else the nearest clear turn
// to either side, then over the top. Zero when `goal` is reached.
// Turns to the left (positive yaw) are tried before those to the right when `turnSide` is
// positive, and the other way round when it is negative.
[[nodiscard]] vec3 ClearHeading(vec3 from, vec3 goal, std::uint32_t solidMask, float lookAhead,
                                float turnSide = 1);

// ClearHeading for a swimmer on its way somewhere: it keeps to the side it last turned to, so
// that at a wall it goes on round one end instead of swinging from side to side and stalling.
class RockSteering {
public:
    [[nodiscard]] vec3 Heading(vec3 from, vec3 goal, std::uint32_t solidMask, float lookAhead);

private:
    float side_ = 1;
};

// Adds to `heading` a push away from each creature within `keepAway` of `at`.
[[nodiscard]] vec3 AwayFromCreatures(vec3 heading, vec3 at, const std::vector<vec3>& creatures,
                                     float keepAway);

// Turns `heading` round each creature within `keepAway` of `at`: no closing in on it, and a push
// away that grows as it nears. For a swimmer that outpaces creatures and must get past them.
[[nodiscard]] vec3 AroundCreatures(vec3 heading, vec3 at, const std::vector<vec3>& creatures,
                                   float keepAway);

// The vertical key holds: one hold at a time, each of at most the decision period.
class ClimbHand {
public:
    // Holds ascend (positive) or descend (negative) for |seconds|, unless a hold still runs.
    void Climb(PilotInputs& inputs, double now, double seconds);

private:
    double busyUntil_ = 0;
};

// The movement stick, sent only when its value changes.
class StickHand {
public:
    void Set(PilotInputs& inputs, vec2 axes);

private:
    std::string last_;
};

// The fire key, held for `seconds` at a time.
class FireHand {
public:
    void Fire(PilotInputs& inputs, double now, double seconds);

private:
    double busyUntil_ = 0;
};

// "stick X Y SECONDS" with two decimals.
[[nodiscard]] std::string StickCommand(vec2 axes, double seconds);

}  // namespace deepreef
