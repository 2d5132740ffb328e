// A careless path is caught: from treasure level 10 on sharks patrol across the routes, so a pilot
// that swims its way round rock without looking out for them is caught on most of those levels,
// while the pilots that keep clear, expert and late-reacting, win every one. Before level 10
// nothing patrols near a route, and the careless pilot wins there too: its steering is sound.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot_fixture.h"

namespace deepreef::testing {
namespace {

constexpr int kFirstPatrolledLevel = 10;

PilotRun FlyCarelessly(int level) {
    return FlyLevel({LevelKind::TreasureHunt, level}, 0, 1, CreatureCare::Careless);
}

TEST(CarelessPilot, IsCaughtOnMostPatrolledLevelsThatCarefulPilotsWin) {
    int caught = 0;
    std::string endings;
    for (int n = kFirstPatrolledLevel; n <= LevelCount(LevelKind::TreasureHunt); ++n) {
        for (const double reaction : {0.0, 0.6}) {
            const PilotRun careful = FlyLevel({LevelKind::TreasureHunt, n}, reaction);
            EXPECT_TRUE(careful.outcome.won) << "treasure " << n << " reacting in " << reaction
                                             << " s ended: " << careful.outcome.ending;
        }
        const PilotRun careless = FlyCarelessly(n);
        EXPECT_EQ(careless.refused, 0) << "treasure " << n;
        if (careless.outcome.ending == "caught") {
            ++caught;
            EXPECT_EQ(careless.outcome.deaths, 1);
        }
        endings += " " + std::to_string(n) + ": " + careless.outcome.ending + ";";
    }
    const int patrolled = LevelCount(LevelKind::TreasureHunt) - kFirstPatrolledLevel + 1;
    EXPECT_GE(2 * caught, patrolled) << caught << " of " << patrolled << " caught:" << endings;
}

TEST(CarelessPilot, WinsTheLevelsBeforeSharksPatrol) {
    for (int n = 1; n < kFirstPatrolledLevel; ++n) {
        const PilotRun careless = FlyCarelessly(n);
        EXPECT_TRUE(careless.outcome.won)
            << "treasure " << n << " ended: " << careless.outcome.ending;
    }
}

}  // namespace
}  // namespace deepreef::testing
