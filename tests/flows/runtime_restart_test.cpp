// The game's runtime starts and stops any number of times in one process, as a fuzz target's
// does: nothing of a run survives its stop (play state, log, fronts, services), so a run played
// again after others gives the very same report.
#include <array>

#include <gtest/gtest.h>

#include "core/play_state.h"
#include "game_modules.h"
#include "platform/headless/session.h"

namespace deepreef::testing {
namespace {

struct SceneRun {
    const char* scene;
    const char* script;
};

// Each starts play, so each leaves play state, fronts and adverts behind it when it stops.
constexpr std::array<SceneRun, 3> kRuns = {{
    {"MainMenu", "at 0.5 press op:MainMenuMannager.PlayBtnFunction\nat 1 press-any\n"},
    {"GamePlay", "at 0.5 press op:CanvasMannager.PlayBtnFunction\nat 1 stick 0.5 1 1\n"},
    {"GamePlayShooter", "at 0.5 press op:MyShootingMannager.PlayBtnFunction\nat 1 hold fire 0.5\n"},
}};

// One run of the game from start to stop, with the shipped content and a store in memory.
std::string ReportOfARun(const SceneRun& run) {
    HeadlessOptions options;
    options.scene = run.scene;
    options.memoryStore = true;
    options.contentDir = DEEPREEF_TEST_CONTENT_DIR;
    options.typeRegistrations = {RegisterGameTypes};
    options.reportSections = {{"play_state", PlayStateReport}};
    HeadlessSession session(options);
    EXPECT_TRUE(session.Boot()) << session.error();
    EXPECT_TRUE(session.AddScript(run.script)) << session.error();
    EXPECT_TRUE(session.RunSeconds(3)) << session.error();
    return session.ReportJson();
}

TEST(RuntimeRestart, ARunRepeatedAfterOthersInOneProcessGivesTheSameReport) {
    std::array<std::string, kRuns.size()> first;
    for (std::size_t i = 0; i < kRuns.size(); ++i) first[i] = ReportOfARun(kRuns[i]);
    EXPECT_NE(first[1].find("\"GameStart\": true"), std::string::npos)
        << "the level run leaves play running when it stops";
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < kRuns.size(); ++i) {
            EXPECT_EQ(ReportOfARun(kRuns[i]), first[i]) << kRuns[i].scene << ", round " << round;
            EXPECT_EQ(RuntimeContext::CurrentOrNull(), nullptr) << "no runtime outlives its stop";
        }
    }
}

}  // namespace
}  // namespace deepreef::testing
