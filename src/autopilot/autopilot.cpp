/*
 * Plays a level by looping over single frames: the watch observes the frame, the loop checks for
 * an ending panel or the time cap, and only then does the pilot choose its inputs. The kind of
 * level selects the scene, the store values, the Play control and the pilot. What the watch has
 * gathered is copied into the outcome once the loop ends.
 */
#include "autopilot/autopilot.h"

#include <cstdio>
#include <variant>

#include "autopilot/hunting_pilot.h"
#include "autopilot/treasure_pilot.h"
#include "core/play_state.h"
#include "platform/headless/session.h"

namespace deepreef {
namespace {

constexpr int kTreasureLevels = 30;
constexpr int kHuntingLevels = 12;
// The weapon slot the menu selects for the shop's first weapon, the speargun.
constexpr int kFirstShopWeaponSlot = 2;
// Hunting levels have no clock: a run is given up after this long.
constexpr double kHuntingCapSeconds = 900;
// A treasure hunt runs until its clock's fail panel at the latest; a little more for it to show.
constexpr double kAfterLimitSeconds = 5;

// Fixed to three decimals, so 12.5 becomes "12.500"; snprintf cuts a longer text off at the
// buffer's size.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

std::string SceneOf(LevelKind kind) {
    return kind == LevelKind::TreasureHunt ? "GamePlay" : "GamePlayShooter";
}

int LevelCount(LevelKind kind) {
    return kind == LevelKind::TreasureHunt ? kTreasureLevels : kHuntingLevels;
}

std::vector<std::pair<std::string, int>> LevelStoreValues(const AutopilotLevel& level) {
    // The menu's numbers start at 1 and the stored indexes at 0: treasure level 5 gives MyLevel 4
    // and the key "locked4".
    const int index = level.number - 1;
    if (level.kind == LevelKind::TreasureHunt) {
        return {{"LevelMode", 1},
                {"MyLevel", index},
                {"BikeNumber", 0},
                {"locked" + std::to_string(index), 2}};
    }
    return {{"LevelMode", 2},
            {"ShootingMyLevel", index},
            {"BikeNumber", 0},
            {"GunNumber", kFirstShopWeaponSlot},
            {"Shootinglocked" + std::to_string(index), 2}};
}

// The ending is put between quotes without escaping, so an ending's name must not contain quotes
// or backslashes. The frame count is not part of the object.
std::string OutcomeJson(const AutopilotOutcome& o) {
    return std::string("{\"won\": ") + (o.won ? "true" : "false") + ", \"ending\": \"" + o.ending +
           "\", \"time\": " + Number(o.time) + ", \"limit\": " + Number(o.limit) +
           ", \"air_used\": " + Number(o.airUsed) +
           ", \"tanks_taken\": " + std::to_string(o.tanksTaken) +
           ", \"shots\": " + std::to_string(o.shots) + ", \"hits\": " + std::to_string(o.hits) +
           ", \"deaths\": " + std::to_string(o.deaths) + "}";
}

Autopilot::Autopilot(HeadlessSession& session, AutopilotLevel level, double reactionSeconds,
                     CommandGate gate, CreatureCare care)
    : session_(session),
      level_(level),
      reaction_(reactionSeconds),
      care_(care),
      inputs_(session, std::move(gate)) {}

const AutopilotOutcome& Autopilot::Fly() {
    LevelWatch watch(session_, level_.kind);
    // The pilot is built in place and stays the same for the whole run. Only the treasure pilot is
    // told about carelessness.
    std::variant<TreasurePilot, HuntingPilot> pilot =
        level_.kind == LevelKind::TreasureHunt
            ? std::variant<TreasurePilot, HuntingPilot>(std::in_place_type<TreasurePilot>, session_,
                                                        reaction_, care_ == CreatureCare::Careless)
            : std::variant<TreasurePilot, HuntingPilot>(std::in_place_type<HuntingPilot>, session_,
                                                        reaction_);

    // The scene starts in its first frame; then the player reads the briefing and dives.
    session_.RunFrames(1);
    const std::string play = level_.kind == LevelKind::TreasureHunt
                                 ? "press op:CanvasMannager.PlayBtnFunction"
                                 : "press op:MyShootingMannager.PlayBtnFunction";
    // If the Play input does not go through, the run ends here with just the ending and the frame
    // count filled in; play was never marked, so there are no times to report.
    if (!inputs_.Send(play)) {
        outcome_.ending = "no play control";
        outcome_.frames = session_.framesRun();
        return outcome_;
    }
    // Must come before the loop, because Observe ignores every frame until play has been marked.
    watch.MarkPlay();
    // Read before the loop runs the clock down. A countdown of 2 minutes 30 seconds gives a limit
    // of 150 and a cap of 155; a hunting level has limit 0 and gets the 900 second cap.
    outcome_.limit = level_.kind == LevelKind::TreasureHunt
                         ? PlayState::minutes * 60.0 + PlayState::seconds
                         : 0.0;
    const double cap =
        outcome_.limit > 0 ? outcome_.limit + kAfterLimitSeconds : kHuntingCapSeconds;
    while (session_.RunFrames(1)) {
        // Observe comes before Ending, since a fail panel is named after the cause that Observe
        // has noted.
        watch.Observe();
        if (const std::optional<LevelEnding> ending = watch.Ending()) {
            outcome_.won = ending->won;
            outcome_.ending = ending->name;
            break;
        }
        // Tested after the ending, so a panel that shows in this same frame still counts. Leaving
        // here keeps the ending "unfinished".
        if (watch.playTime() > cap) break;
        std::visit([&](auto& p) { p.Step(watch, inputs_); }, pilot);
    }
    outcome_.time = watch.playTime();
    outcome_.airUsed = watch.airUsed();
    outcome_.tanksTaken = watch.tanksTaken();
    outcome_.shots = watch.shots();
    outcome_.hits = watch.hits();
    // Running out of air or time loses the level but is not counted as a death.
    outcome_.deaths = outcome_.ending == "caught" ? 1 : 0;
    outcome_.frames = session_.framesRun();
    return outcome_;
}

}  // namespace deepreef
