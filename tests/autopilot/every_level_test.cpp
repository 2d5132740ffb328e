// The guard for every content change: the autopilot, reacting as a human would (0.6 s), wins
// each of the 42 levels, and from treasure level 15 on it runs low and takes an air tank.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot_fixture.h"

namespace deepreef::testing {
namespace {

std::vector<AutopilotLevel> AllLevels() {
    std::vector<AutopilotLevel> levels;
    for (const LevelKind kind : {LevelKind::TreasureHunt, LevelKind::Hunting}) {
        for (int n = 1; n <= LevelCount(kind); ++n) levels.push_back({kind, n});
    }
    return levels;
}

class EveryLevel : public ::testing::TestWithParam<AutopilotLevel> {};

TEST_P(EveryLevel, IsWonReactingAsAHumanWould) {
    const PilotRun run = FlyLevel(GetParam(), 0.6);
    EXPECT_TRUE(run.outcome.won) << Describe(GetParam()) << " ended: " << run.outcome.ending
                                 << " after " << run.outcome.time << " s";
    // From level 15 on a treasure hunt runs a late reactor low enough to go for a spare tank.
    if (GetParam().kind == LevelKind::TreasureHunt && GetParam().number >= 15) {
        EXPECT_GE(run.outcome.tanksTaken, 1) << Describe(GetParam()) << " needed no spare air";
    }
}

INSTANTIATE_TEST_SUITE_P(Content, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<AutopilotLevel>& info) {
                             std::string name = Describe(info.param);
                             for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

}  // namespace
}  // namespace deepreef::testing
