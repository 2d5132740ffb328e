// The store survives the game being killed at any moment: a headless menu run that earns coins
// by rewarded videos and spends them on divers is killed with SIGKILL at 50 random moments. Each
// time the store reopens without a fault (its file passes SQLite's integrity check and is not
// moved aside), and what it holds is the store of one frame of that same run, never a mix.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "support/harness.h"

extern char** environ;

namespace deepreef::testing {
namespace {

using StoreState = PrefsStore::ValueMap;
constexpr int kKills = 50;
constexpr int kStartCoins = 20000;

// Earns 500 coins by a video every 2.6 s; in the first eleven rounds also tries to buy the next
// diver (each is visited once, so its Buy control is always there).
std::string EarnAndSpendScript(double& lastTime) {
    std::ostringstream s;
    double t = 2.5;
    for (int round = 0; round < 80; ++round, t += 2.6) {
        s << "at " << t << " press op:MainMenuMannager.GetFreeCoinsBtn\n";
        s << "at " << t + 0.05 << " video finish\n";
        if (round >= 11) continue;
        s << "at " << t + 0.1 << " press op:MainMenuMannager.PlayBtnFunction\n";
        for (int k = 0; k <= round; ++k) {
            s << "at " << t + 0.15 << " press op:MainMenuMannager.RightBtnFunction\n";
        }
        s << "at " << t + 0.2 << " press op:MainMenuMannager.BuyBtnFunction\n";
        s << "at " << t + 0.25 << " press op:MainMenuMannager.BackForAllBtn=2\n";
        s << "at " << t + 0.3 << " net-a close\n";
        s << "at " << t + 0.3 << " net-b close\n";
    }
    lastTime = t;
    return s.str();
}

// Every state the store passes through in the run, frame by frame, from the same run in
// process (the run is repeatable: the same script, seed and frame duration).
std::set<StoreState> EveryFrameState(const std::string& script, double lastTime) {
    HarnessOptions options;
    options.store = {{"TotalCoins", kStartCoins}};
    Harness h(options);
    // Nothing written yet; then the values given on the command line, committed before the
    // first scene loads.
    std::set<StoreState> states{{}, {{"TotalCoins", kStartCoins}}};
    EXPECT_TRUE(h.session().AddScript(script)) << h.session().error();
    states.insert(h.rt().prefs().Values());
    const long frames = static_cast<long>(std::ceil((lastTime + 1) * 60)) + 60;
    for (long i = 0; i < frames; ++i) {
        h.Frames(1);
        states.insert(h.rt().prefs().Values());
    }
    return states;
}

// Starts the game on `dataDir` with the script; its output goes to the folder's out.txt.
pid_t StartRun(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
    const std::string binary = DEEPREEF_BINARY;
    const std::string data = dataDir.string();
    const std::string scriptFile = script.string();
    const std::string out = (dataDir / "out.txt").string();
    const std::string coins = "TotalCoins=" + std::to_string(kStartCoins);
    std::vector<const char*> argv = {binary.c_str(),     "run",   "--headless",  "--data-dir",
                                     data.c_str(),       "--set", coins.c_str(), "--script",
                                     scriptFile.c_str(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, binary.c_str(), &files, nullptr,
                                   const_cast<char* const*>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&files);
    return failed == 0 ? pid : -1;
}

// Runs the whole script once without a kill: how long a run takes on this machine.
double SecondsOfAWholeRun(const std::filesystem::path& dataDir,
                          const std::filesystem::path& script) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartRun(dataDir, script);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run itself fails; see " << (dataDir / "out.txt");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool HasMovedAsideFile(const std::filesystem::path& dataDir) {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

TEST(CrashConsistency, AStoreKilledAtAnyMomentHoldsOneFramesState) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TempDir dir("crash-consistency");
    double lastTime = 0;
    const std::string script = EarnAndSpendScript(lastTime);
    const std::filesystem::path scriptFile = dir.path() / "earn-and-spend.txt";
    std::ofstream(scriptFile) << script;
    const std::set<StoreState> states = EveryFrameState(script, lastTime);
    ASSERT_GT(states.size(), 40u) << "the run changes the store often";

    std::filesystem::create_directories(dir.path() / "whole");
    const double runSeconds = SecondsOfAWholeRun(dir.path() / "whole", scriptFile);
    {
        const PrefsStore finished(dir.path() / "whole" / "prefs.sqlite");
        ASSERT_EQ(states.count(finished.Values()), 1u) << "the in-process run is the same run";
        ASSERT_GT(finished.GetInt("TotalCoins"), kStartCoins) << "it earns more than it spends";
    }

    std::mt19937 random(17);
    std::uniform_real_distribution<double> moment(0.0, runSeconds);
    for (int kill = 0; kill < kKills; ++kill) {
        const std::filesystem::path dataDir = dir.path() / ("kill" + std::to_string(kill));
        std::filesystem::create_directories(dataDir);
        const double after = moment(random);
        const pid_t pid = StartRun(dataDir, scriptFile);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(after));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        SCOPED_TRACE("killed after " + std::to_string(after) + " s of " +
                     std::to_string(runSeconds));
        LogCapture log;
        const PrefsStore reopened(dataDir / "prefs.sqlite");
        EXPECT_FALSE(HasMovedAsideFile(dataDir)) << "the file passes the integrity check";
        EXPECT_TRUE(std::none_of(log.lines().begin(), log.lines().end(),
                                 [](const LogLine& l) { return l.level == LogLevel::Error; }))
            << ::testing::PrintToString(log.lines().size()) << " error lines";
        EXPECT_EQ(states.count(reopened.Values()), 1u)
            << "not the state of any frame: " << ::testing::PrintToString(reopened.Values());
    }
}

}  // namespace
}  // namespace deepreef::testing
