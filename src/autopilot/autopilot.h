// The autopilot: plays one level to its end with a player's inputs only. It starts the level as
// the menu would (the level's store keys), presses the level's Play control, then steers, looks,
// climbs and fires through the headless session's script commands, the same input layer the
// window and scripts use. It reads the game state to decide, as a player reads the screen, and
// never moves an object itself. Every input is written down, so the run replays as a script.
//
// A reaction time stands for a human: decisions every that many seconds, acted on that late.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "autopilot/level_watch.h"
#include "autopilot/pilot_inputs.h"

namespace deepreef {

class HeadlessSession;

struct AutopilotLevel {
    LevelKind kind = LevelKind::TreasureHunt;
    int number = 1;  // as the menu shows it: treasure 1-30, hunting 1-12
};

// "GamePlay" or "GamePlayShooter".
[[nodiscard]] std::string SceneOf(LevelKind kind);
// The level count of a kind (30 treasure hunts, 12 hunting levels).
[[nodiscard]] int LevelCount(LevelKind kind);
// The store values the menu writes before it loads the level: the mode, the level index, the
// diver and weapon, the level unlocked.
[[nodiscard]] std::vector<std::pair<std::string, int>> LevelStoreValues(
    const AutopilotLevel& level);

// How a treasure hunt's pilot treats creatures: a careful one steers round them; a careless one
// swims its way round rock from target to target as if there were none, as a player who does
// not look out. Hunting levels are always flown with care.
enum class CreatureCare { KeepClear, Careless };

struct AutopilotOutcome {
    bool won = false;
    std::string ending = "unfinished";
    double time = 0;     // seconds from Play until the level was decided
    double limit = 0;    // the countdown's start in seconds (0: the level has none)
    double airUsed = 0;  // in tanks
    int tanksTaken = 0;
    int shots = 0;
    int hits = 0;
    int deaths = 0;
    long frames = 0;  // the frames the run took, up to the ending panel
};

// The outcome as the report's "autopilot" section (one JSON object).
[[nodiscard]] std::string OutcomeJson(const AutopilotOutcome& outcome);

class Autopilot {
public:
    // `session` has booted the level's scene with LevelStoreValues; `gate` sees every input.
    Autopilot(HeadlessSession& session, AutopilotLevel level, double reactionSeconds,
              CommandGate gate = {}, CreatureCare care = CreatureCare::KeepClear);

    // Plays from the first frame to the complete or fail panel (or a time cap). The outcome
    // stays readable afterwards.
    const AutopilotOutcome& Fly();

    [[nodiscard]] const AutopilotOutcome& outcome() const { return outcome_; }
    [[nodiscard]] const PilotInputs& inputs() const { return inputs_; }

private:
    HeadlessSession& session_;
    AutopilotLevel level_;
    double reaction_;
    CreatureCare care_;
    PilotInputs inputs_;
    AutopilotOutcome outcome_;
};

}  // namespace deepreef
