// Flies a treasure-hunt level: swims to the target the guidance arrow points at (the one active
// object tagged "EndPoint"), round rock and away from creatures (unless it is careless of them),
// and to a shown air tank when the air runs low. Steers with the stick relative to the camera the
// swimmer steers by, and climbs with the ascend and descend keys.
#pragma once

#include "autopilot/pilot_moves.h"
#include "autopilot/reaction.h"
#include "platform/math/math.h"

namespace deepreef {

class HeadlessSession;
class LevelWatch;
class PilotInputs;

class TreasurePilot {
public:
    TreasurePilot(HeadlessSession& session, double reactionSeconds, bool careless = false);

    // One frame: decides when a decision is due, and acts on decisions whose time has come.
    void Step(const LevelWatch& watch, PilotInputs& inputs);

private:
    struct Decision {
        vec3 heading{0};     // world direction, unit length or zero
        float throttle = 0;  // 0..1
        double climb = 0;    // seconds of ascend (positive) or descend (negative)
    };

    [[nodiscard]] Decision Decide(const LevelWatch& watch);
    void Act(const Decision& decision, PilotInputs& inputs, double now);

    HeadlessSession& session_;
    Reaction<Decision> reaction_;
    bool careless_;
    RockSteering rock_;
    StickHand stick_;
    ClimbHand climb_;
};

}  // namespace deepreef
