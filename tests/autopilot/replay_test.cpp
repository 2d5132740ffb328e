// An autopilot run written as a script replays through `deepreef run --headless` to the same
// ending: the same frame count, coins, store, play state and shown objects.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// A file that cannot be opened reads as an empty string, which the JSON parser below rejects with
// an exception.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the binary through the shell with SDL's offscreen video and dummy audio drivers, so no
// display or sound device is needed. Both output streams go to `output`, which the assertions
// print on failure. Returns the exit code, or -1 when the status is not that of a normal exit.
int RunDeepreef(const std::string& arguments, const std::filesystem::path& output) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(DEEPREEF_BINARY) + " " + arguments + " > " +
                                output.string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The replay command the script's header gives, with its placeholders filled in.
std::string ReplayArguments(const std::string& script, const std::filesystem::path& scriptFile,
                            const std::filesystem::path& dataDir) {
    const std::string marker = "#   deepreef ";
    const std::size_t at = script.find(marker);
    if (at == std::string::npos) return {};
    // Takes the rest of the marker's line: "#   deepreef run --headless" gives "run --headless".
    // Without a newline after it the length is huge, and substr stops at the end of the text.
    std::string line =
        script.substr(at + marker.size(), script.find('\n', at) - at - marker.size());
    // The first element spells out the pair type because the bare braces of the second cannot
    // supply it. Only the first occurrence of each placeholder is replaced.
    for (const auto& [placeholder, value] :
         {std::pair<std::string, std::string>{"EMPTY_DIR", dataDir.string()},
          {"FILE", scriptFile.string()}}) {
        const std::size_t p = line.find(placeholder);
        if (p != std::string::npos) line.replace(p, placeholder.size(), value);
    }
    return line;
}

// The reaction is text because it goes into the command line as it stands.
struct ReplayCase {
    const char* name;
    const char* scene;
    int level;
    const char* reaction;
};

class AutopilotReplay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(AutopilotReplay, TheWrittenScriptReachesTheSameEnding) {
    const ReplayCase& c = GetParam();
    TempDir dir(std::string("autopilot-replay-") + c.name);
    const auto script = dir.path() / "inputs.txt";
    const auto flown = dir.path() / "flown.json";
    const auto replayed = dir.path() / "replayed.json";
    // The first process flies the level and writes both the script and its report. The second is
    // given only what the script holds, so whatever the ending depends on must be in there.
    ASSERT_EQ(RunDeepreef(std::string("autopilot --scene ") + c.scene + " --level " +
                              std::to_string(c.level) + " --reaction " + c.reaction + " --seed 7" +
                              " --write-script " + script.string() + " --report " + flown.string(),
                          dir.path() / "flown.txt"),
              0)
        << Slurp(dir.path() / "flown.txt");
    const std::string text = Slurp(script);
    // Nothing in this test creates the data folder or writes to it beforehand, so the replay
    // cannot pick up a store left by the flight.
    const std::string replay = ReplayArguments(text, script, dir.path() / "data");
    ASSERT_FALSE(replay.empty()) << "the script names its replay command:\n" << text;
    // Creature spawns are drawn from the seed, so a replay under another seed could meet different
    // ones.
    EXPECT_NE(replay.find("--seed 7"), std::string::npos) << replay;
    // The spaces on both sides make this match the verb as a whole word.
    EXPECT_EQ(text.find(" place "), std::string::npos) << "no object was moved";
    ASSERT_EQ(RunDeepreef(replay + " --report " + replayed.string(), dir.path() / "replayed.txt"),
              0)
        << Slurp(dir.path() / "replayed.txt");

    const nlohmann::json a = nlohmann::json::parse(Slurp(flown));
    const nlohmann::json b = nlohmann::json::parse(Slurp(replayed));
    // The win is checked on the flight alone; the comparisons below carry the ending over to the
    // replay.
    EXPECT_TRUE(a["autopilot"]["won"].get<bool>());
    EXPECT_EQ(a["frames"], b["frames"]);
    EXPECT_EQ(a["store"], b["store"]);
    EXPECT_EQ(a["play_state"], b["play_state"]);
    EXPECT_EQ(a["objects"], b["objects"]) << "the same panels and pickups are shown";
    EXPECT_EQ(a["texts"], b["texts"]);
}

INSTANTIATE_TEST_SUITE_P(Runs, AutopilotReplay,
                         ::testing::Values(ReplayCase{"treasure10", "GamePlay", 10, "0.6"},
                                           ReplayCase{"hunting6", "GamePlayShooter", 6, "0"}),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) {
                             // The name also becomes part of the test name and the temporary
                             // folder's name, so it must be unique and hold only letters, digits
                             // and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace deepreef::testing
