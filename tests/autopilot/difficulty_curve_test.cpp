// The levels get harder, as the autopilot's report tells: the expert's air rises steadily from a
// sliver of a tank on the first treasure hunt to most of one on the last, with no level off the
// curve, and its time on the hunting levels from seconds on the first to over a minute on the
// last, whatever the seed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot_fixture.h"

namespace deepreef::testing {
namespace {

// The expert's air on every treasure hunt, in tanks, index 0 for level 1; flown once.
const std::vector<double>& ExpertAirOnEveryTreasureHunt() {
    static const std::vector<double> air = [] {
        std::vector<double> out;
        for (int n = 1; n <= LevelCount(LevelKind::TreasureHunt); ++n) {
            const PilotRun run = FlyLevel({LevelKind::TreasureHunt, n}, 0);
            EXPECT_TRUE(run.outcome.won) << "treasure " << n << ": " << run.outcome.ending;
            out.push_back(run.outcome.airUsed);
        }
        return out;
    }();
    return air;
}

TEST(DifficultyCurve, TheExpertsAirRisesSteadilyToMostOfATank) {
    const std::vector<double>& air = ExpertAirOnEveryTreasureHunt();
    ASSERT_EQ(air.size(), 30u);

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
        const double used = air[static_cast<std::size_t>(s.level - 1)];
        EXPECT_GE(used, s.least) << "treasure " << s.level;
        EXPECT_LE(used, s.most) << "treasure " << s.level;
        // Broadly steady: a later sample may dip a little below an earlier one, no more.
        EXPECT_GT(used, previous - kDip) << "treasure " << s.level << " needs less air";
        previous = used;
    }
    for (int n = 26; n <= 30; ++n) {
        EXPECT_GE(air[static_cast<std::size_t>(n - 1)], 0.60) << "treasure " << n;
        EXPECT_LE(air[static_cast<std::size_t>(n - 1)], 0.90) << "treasure " << n;
    }
}

// Every level lies near the line through its neighbours: no detour or short cut puts one far
// above or below the levels either side of it.
TEST(DifficultyCurve, NoTreasureHuntIsOffTheCurve) {
    constexpr double kBand = 0.15;  // of a tank
    const std::vector<double>& air = ExpertAirOnEveryTreasureHunt();
    ASSERT_EQ(air.size(), 30u);
    for (std::size_t k = 0; k < air.size(); ++k) {
        const double before = k > 0 ? air[k - 1] : air[k + 1];
        const double after = k + 1 < air.size() ? air[k + 1] : air[k - 1];
        const double neighbours = 0.5 * (before + after);
        EXPECT_LE(air[k], neighbours + kBand) << "treasure " << k + 1 << " takes " << air[k]
                                              << " of a tank, its neighbours " << neighbours;
        EXPECT_GE(air[k], neighbours - kBand) << "treasure " << k + 1 << " takes " << air[k]
                                              << " of a tank, its neighbours " << neighbours;
    }
}

TEST(DifficultyCurve, HuntingTakesTheExpertFromSecondsToOverAMinute) {
    const PilotRun first = FlyLevel({LevelKind::Hunting, 1}, 0);
    ASSERT_TRUE(first.outcome.won);
    EXPECT_LE(first.outcome.time, 10.0);
    // The creatures' spawns are drawn from the seed: the last level is long on every one.
    for (const std::uint64_t seed : {1, 2, 3}) {
        const PilotRun last = FlyLevel({LevelKind::Hunting, 12}, 0, seed);
        ASSERT_TRUE(last.outcome.won) << "seed " << seed << ": " << last.outcome.ending;
        EXPECT_GE(last.outcome.time, 60.0) << "seed " << seed;
    }
}

}  // namespace
}  // namespace deepreef::testing
