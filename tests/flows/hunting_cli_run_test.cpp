// `deepreef run --headless --scene GamePlayShooter` with a script: hunting level index 1 (kill
// target 2) played through the real program. The script presses Play, holds a dolphin and then a
// whale in the diver's line of sight and fires the rifle; the report shows the kill count, the
// coins, the unlock and the analytics, and the same seed gives the same run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// 20 units along the diver's view from the start marker (its view looks 20 degrees down).
constexpr const char* kAhead = "0 -5.94 -31.2";
constexpr const char* kDolphin = "Levels/Level02/SpawnerWest/L02WestDolphins/Dolphin";
constexpr const char* kWhale = "Levels/Level02/SpawnerNorth/L02NorthHumpbackWhales/HumpbackWhale";

std::string LevelTwoScript() {
    std::ostringstream s;
    s << "at 0.5 press op:MyShootingMannager.PlayBtnFunction\n";
    // A dolphin (health 100) held in the sights for a few frames: one shot.
    for (int f = 0; f < 18; ++f)
        s << "at " << 4.0 + f / 60.0 << " place " << kDolphin << " " << kAhead << "\n";
    s << "at 4.1 key fire\n";
    // A whale (health 400): four rifle shots 0.25 s apart, the last at 5.80 s.
    for (int f = 0; f < 60; ++f)
        s << "at " << 5.0 + f / 60.0 << " place " << kWhale << " " << kAhead << "\n";
    s << "at 5.05 hold fire 0.8\n";
    return s.str();
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the level for `seconds` and returns the report (null when the run failed).
nlohmann::json RunLevel(const TempDir& dir, const std::string& name, double seconds) {
    const std::filesystem::path script = dir.path() / "level2.txt";
    std::ofstream(script) << LevelTwoScript();
    const std::filesystem::path report = dir.path() / (name + ".json");
    const std::filesystem::path log = dir.path() / (name + ".log");
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(DEEPREEF_BINARY) +
        " run --headless --scene GamePlayShooter --seed 7 --seconds " + std::to_string(seconds) +
        " --set LevelMode=2 --set ShootingMyLevel=1 --set GunNumber=7 --set TotalCoins=50" +
        " --script " + script.string() + " --report " + report.string() + " --data-dir " +
        (dir.path() / name).string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Contents(log);
    return nlohmann::json::parse(Contents(report), nullptr, false);
}

bool Shown(const nlohmann::json& report, std::string_view path) {
    for (const auto& o : report["objects"]) {
        if (o == path) return true;
    }
    return false;
}

TEST(HuntingCommandLine, AScriptedRunClearsLevelTwo) {
    TempDir dir("hunting-cli");
    const nlohmann::json firstKill = RunLevel(dir, "first", 4.5);
    ASSERT_FALSE(firstKill.is_discarded());
    EXPECT_EQ(firstKill["store"]["TotalFish"], 1);
    EXPECT_EQ(firstKill["store"]["TotalCoins"], 60);
    EXPECT_FALSE(Shown(firstKill, "Canvas/Complete"));

    const nlohmann::json cleared = RunLevel(dir, "cleared", 10);
    ASSERT_FALSE(cleared.is_discarded());
    EXPECT_EQ(cleared["store"]["TotalFish"], 1);
    EXPECT_EQ(cleared["store"]["TotalCoins"], 160);
    EXPECT_EQ(cleared["store"]["Shootinglocked2"], 2);
    EXPECT_TRUE(Shown(cleared, "Canvas/Complete"));
    EXPECT_FALSE(Shown(cleared, "Canvas/Fail"));
    bool completed = false;
    for (const auto& event : cleared["analytics"]) {
        completed |= event["name"] == "CompleteShootingLevels" && event["parameters"][""] == 1;
    }
    EXPECT_TRUE(completed);

    const nlohmann::json again = RunLevel(dir, "again", 10);
    EXPECT_EQ(again["store"], cleared["store"]) << "the same seed gives the same run";
    EXPECT_EQ(again["objects"], cleared["objects"]);
}

}  // namespace
}  // namespace deepreef::testing
