// The autopilot wins chosen levels as an expert and with a human's reaction time, using only a
// player's inputs: a gate that refuses every object move and every other non-input command sees
// none of them asked for, and the level is won all the same.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/reaction.h"
#include "autopilot_fixture.h"

namespace deepreef::testing {
namespace {

struct WinCase {
    AutopilotLevel level;
    double reaction;
};

// Fourteen cases: at each of the two reaction times, 0 s for the expert and 0.6 s for a human,
// four treasure hunts and three hunting levels.
std::vector<WinCase> WinCases() {
    std::vector<WinCase> cases;
    for (const double reaction : {0.0, 0.6}) {
        for (const int n : {1, 10, 20, 30})
            cases.push_back({{LevelKind::TreasureHunt, n}, reaction});
        for (const int n : {1, 6, 12}) cases.push_back({{LevelKind::Hunting, n}, reaction});
    }
    return cases;
}

class AutopilotWins : public ::testing::TestWithParam<WinCase> {};

// Each case flies with FlyLevel's defaults, seed 1 and KeepClear, so a failing case can be flown
// again on its own.
TEST_P(AutopilotWins, WithAPlayersInputsOnly) {
    const WinCase& c = GetParam();
    const PilotRun run = FlyLevel(c.level, c.reaction);
    const AutopilotOutcome& o = run.outcome;
    EXPECT_TRUE(o.won) << Describe(c.level) << " ended: " << o.ending;
    EXPECT_EQ(o.ending, "complete");
    EXPECT_EQ(run.refused, 0) << "the autopilot asked for something a player cannot do";
    // The gate records a verb before it decides on it, so a refused verb would be in this set too,
    // and this check names it where the count above only tells how many.
    for (const std::string& verb : run.verbs) EXPECT_TRUE(PlayerInput(verb)) << verb;
    EXPECT_TRUE(run.verbs.count("press")) << "the level's Play control was pressed";
    EXPECT_EQ(o.deaths, 0);
    EXPECT_GT(o.time, 0);
    EXPECT_GT(o.airUsed, 0) << "the dive used air";
    // Only treasure hunts run against a clock, and they are won without a shot; a hunting level
    // reports a limit of 0, so its time is not compared with one.
    if (c.level.kind == LevelKind::TreasureHunt) {
        EXPECT_GT(o.limit, 0);
        EXPECT_LT(o.time, o.limit);
        EXPECT_EQ(o.shots, 0);
    } else {
        EXPECT_EQ(o.limit, 0) << "hunting levels have no clock";
        EXPECT_GT(o.hits, 0);
        EXPECT_LE(o.hits, o.shots);
    }
}

// Test names may hold only letters, digits and underscores, so the spaces are replaced: treasure
// level 10 at 0.6 s becomes "treasure_10_reacting". The suffix tells only zero from above zero, so
// a second positive reaction time would give duplicate names, which GoogleTest rejects.
INSTANTIATE_TEST_SUITE_P(Levels, AutopilotWins, ::testing::ValuesIn(WinCases()),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             std::string name = Describe(info.param.level) +
                                                (info.param.reaction > 0 ? " reacting" : " expert");
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

TEST(Autopilot, ReactingLateIsSlowerThanTheExpert) {
    // Both runs share the level and the default seed, so the reaction time is all that differs
    // between them.
    const AutopilotLevel level{LevelKind::TreasureHunt, 20};
    const PilotRun expert = FlyLevel(level, 0);
    const PilotRun human = FlyLevel(level, 0.6);
    // The time of a lost run says nothing about speed, so the comparison needs both wins.
    ASSERT_TRUE(expert.outcome.won && human.outcome.won);
    EXPECT_GT(human.outcome.time, expert.outcome.time);
}

TEST(Autopilot, AGateThatRefusesThePlayControlLeavesTheLevelUnplayed) {
    Harness h({.scene = "GamePlay", .store = LevelStoreValues({LevelKind::TreasureHunt, 1})});
    // Built by hand because FlyLevel's own gate lets "press" through. This one refuses just that
    // verb, and the single refusal expected below means the pilot does not go on asking.
    Autopilot pilot(h.session(), {LevelKind::TreasureHunt, 1}, 0,
                    [](std::string_view command) { return !command.starts_with("press"); });
    const AutopilotOutcome& o = pilot.Fly();
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.ending, "no play control");
    EXPECT_EQ(pilot.inputs().refused(), 1);
}

// Decisions every half second, each acted on half a second after it was taken.
TEST(Reaction, DecidesEveryPeriodAndActsThatLate) {
    Reaction<int> reaction(0.5);
    struct Step {
        double now;
        bool decisionDue;
        int acted;  // -1: nothing to act on
    };
    // Decision 0 is taken at 0.0 and acted on at 0.5; decision 1 is taken at 0.5 and acted on at
    // 1.0. The steps at 0.25 and 0.75 fall between and do neither.
    const std::vector<Step> steps{
        {0.0, true, -1}, {0.25, false, -1}, {0.5, true, 0}, {0.75, false, -1}, {1.0, true, 1}};
    int taken = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(reaction.DecisionDue(s.now), s.decisionDue) << "at " << s.now;
        // DecisionDue is asked twice a step, so asking must not use the decision up. At 0.5
        // decision 1 is handed in before decision 0 is taken out, so both have to be held for a
        // moment.
        if (reaction.DecisionDue(s.now)) reaction.Decide(s.now, taken++);
        const auto due = reaction.TakeDue(s.now);
        EXPECT_EQ(due.value_or(-1), s.acted) << "at " << s.now;
    }
}

TEST(Reaction, WithoutDelayEveryFrameDecidesAndActsAtOnce) {
    Reaction<int> reaction(0);
    for (int frame = 0; frame < 3; ++frame) {
        const double now = frame / 60.0;
        ASSERT_TRUE(reaction.DecisionDue(now));
        // With no delay, what is decided in a frame must come out of TakeDue in that same frame,
        // so Decide has to come first.
        reaction.Decide(now, frame);
        EXPECT_EQ(reaction.TakeDue(now).value_or(-1), frame);
    }
}

}  // namespace
}  // namespace deepreef::testing
