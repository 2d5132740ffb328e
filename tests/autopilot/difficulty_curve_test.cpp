// The levels get harder, as the autopilot's report tells: the expert's air rises steadily from a
// sliver of a tank on the first treasure hunt to most of one on the last, and its time on the
// hunting levels from seconds on the first to over a minute on the last.
#include <vector>

#include <gtest/gtest.h>

#include "autopilot_fixture.h"

namespace deepreef::testing {
namespace {

TEST(DifficultyCurve, TheExpertsAirRisesSteadilyToMostOfATank) {
    constexpr double kDip = 0.05;
    struct Sample {
        int level;
        double least;  // of a tank
        double most;
    };
    // Samples along the curve: each band allows for detours round rock and sharks.
    const std::vector<Sample> samples{{1, 0.0, 0.15},   {8, 0.15, 0.40},  {15, 0.30, 0.55},
                                      {22, 0.45, 0.80}, {25, 0.60, 0.90}, {30, 0.60, 0.90}};
    double previous = 0;
    for (const Sample& s : samples) {
        const PilotRun run = FlyLevel({LevelKind::TreasureHunt, s.level}, 0);
        ASSERT_TRUE(run.outcome.won) << "treasure " << s.level << ": " << run.outcome.ending;
        EXPECT_GE(run.outcome.airUsed, s.least) << "treasure " << s.level;
        EXPECT_LE(run.outcome.airUsed, s.most) << "treasure " << s.level;
        // Broadly steady: a later sample may dip a little below an earlier one, no more.
        EXPECT_GT(run.outcome.airUsed, previous - kDip)
            << "treasure " << s.level << " needs less air";
        previous = run.outcome.airUsed;
    }
}

TEST(DifficultyCurve, HuntingTakesTheExpertFromSecondsToOverAMinute) {
    const PilotRun first = FlyLevel({LevelKind::Hunting, 1}, 0);
    const PilotRun last = FlyLevel({LevelKind::Hunting, 12}, 0);
    ASSERT_TRUE(first.outcome.won && last.outcome.won);
    EXPECT_LE(first.outcome.time, 10.0);
    EXPECT_GE(last.outcome.time, 60.0);
}

}  // namespace
}  // namespace deepreef::testing
