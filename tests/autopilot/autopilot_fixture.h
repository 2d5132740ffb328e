// Runs the autopilot in-process on a shipped level scene, booted with the store values the menu
// writes, with a gate that lets only a player's inputs through and records every verb it saw.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "autopilot/autopilot.h"
#include "support/harness.h"

namespace deepreef::testing {

struct PilotRun {
    AutopilotOutcome outcome;
    std::set<std::string> verbs;  // every command verb the autopilot gave
    int refused = 0;              // commands the gate turned away
};

// The verbs of a player's hands: controls, stick, look, held keys.
inline bool PlayerInput(const std::string& verb) {
    return verb == "press" || verb == "stick" || verb == "look" || verb == "hold" || verb == "key";
}

inline PilotRun FlyLevel(AutopilotLevel level, double reaction, std::uint64_t seed = 1,
                         CreatureCare care = CreatureCare::KeepClear) {
    Harness h({.scene = SceneOf(level.kind), .store = LevelStoreValues(level), .seed = seed});
    PilotRun run;
    Autopilot pilot(
        h.session(), level, reaction,
        [&run](std::string_view command) {
            const std::string verb(command.substr(0, command.find(' ')));
            run.verbs.insert(verb);
            return PlayerInput(verb);  // object moves ("place") and all else are refused
        },
        care);
    run.outcome = pilot.Fly();
    run.refused = pilot.inputs().refused();
    return run;
}

inline std::string Describe(const AutopilotLevel& level) {
    return (level.kind == LevelKind::TreasureHunt ? "treasure " : "hunting ") +
           std::to_string(level.number);
}

}  // namespace deepreef::testing
