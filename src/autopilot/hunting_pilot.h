// Flies a hunting level: picks the nearest creature, turns the view onto it with the look input,
// holds fire while it is in the weapon's reach, and keeps out of the creatures' attack ranges by
// backing off and side-stepping with the stick.
#pragma once

#include "autopilot/pilot_moves.h"
#include "autopilot/reaction.h"
#include "platform/math/math.h"

namespace deepreef {

class HeadlessSession;
class LevelWatch;
class PilotInputs;

class HuntingPilot {
public:
    HuntingPilot(HeadlessSession& session, double reactionSeconds);

    void Step(const LevelWatch& watch, PilotInputs& inputs);

private:
    struct Decision {
        bool hasTarget = false;
        vec3 aimAt{0};  // where the view is turned to
        bool fire = false;
        vec3 motion{0};    // world motion wanted, length 0..1
        double climb = 0;  // seconds of ascend (positive) or descend (negative)
    };

    [[nodiscard]] Decision Decide(const LevelWatch& watch) const;
    void Act(const Decision& decision, PilotInputs& inputs, double now);

    HeadlessSession& session_;
    Reaction<Decision> reaction_;
    StickHand stick_;
    ClimbHand climb_;
    FireHand fire_;
};

}  // namespace deepreef
