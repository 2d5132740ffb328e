// Level 5 played to the complete panel by a script through the command line's headless run, as
// a tester would drive the real program: `deepreef run --headless --scene GamePlay --script ...`.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Play at 0.5 s, a potion a second from 2 s, the chest at 6 s; the complete panel is due 3.5 s
// after the chest, so the report at 9.8 s shows it.
constexpr const char* kLevelFiveScript = R"(# level 5: four potions, then the chest
at 0.5 press op:CanvasMannager.PlayBtnFunction
at 2 place Divers/Diver00 at Levels/Level06/Potion1
at 3 place Divers/Diver00 at Levels/Level06/Potion2
at 4 place Divers/Diver00 at Levels/Level06/Potion3
at 5 place Divers/Diver00 at Levels/Level06/Potion4
at 6 place Divers/Diver00 at Levels/Level06/Chest
)";
constexpr int kLevelFiveStartSeconds = 22 * 60 + 30;
constexpr double kCountedFromPlayToChest = 5.5;

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TreasureCommandLine, AScriptedLevelFiveRunReachesTheCompletePanel) {
    TempDir dir("treasure-cli");
    const std::filesystem::path script = dir.path() / "level5.txt";
    const std::filesystem::path report = dir.path() / "r.json";
    std::ofstream(script) << kLevelFiveScript;
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(DEEPREEF_BINARY) +
        " run --headless --scene GamePlay --seconds 9.8 --set LevelMode=1 --set MyLevel=5"
        " --set BikeNumber=0 --set TotalCoins=1000 --data-dir " +
        (dir.path() / "data").string() + " --script " + script.string() + " --report " +
        report.string() + " > " + (dir.path() / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(dir.path() / "out.txt");

    const nlohmann::json j = nlohmann::json::parse(Slurp(report));
    EXPECT_EQ(j["scene"], "GamePlay");
    EXPECT_EQ(j["store"]["TotalCoins"], 1000 + 4 * 50 + 100);
    EXPECT_EQ(j["store"]["locked6"], 2);
    EXPECT_FALSE(j["store"].contains("locked7"));
    EXPECT_EQ(j["play_state"]["GameStart"], false);
    EXPECT_EQ(j["play_state"]["Timmer"], false);
    // The clock counted only from Play to the chest, not in the seconds after it.
    const int left =
        j["play_state"]["minutes"].get<int>() * 60 + j["play_state"]["seconds"].get<int>();
    EXPECT_GE(left, kLevelFiveStartSeconds - static_cast<int>(kCountedFromPlayToChest) - 1);
    EXPECT_LE(left, kLevelFiveStartSeconds - static_cast<int>(kCountedFromPlayToChest));

    bool complete = false, hud = false;
    for (const auto& path : j["objects"]) {
        complete |= path == "Canvas/Complete";
        hud |= path == "Canvas/PlayHud";
    }
    EXPECT_TRUE(complete);
    EXPECT_FALSE(hud);
    // The report's texts carry what the panel says of the run.
    EXPECT_EQ(j["texts"]["Canvas/Complete/Card/Earnings/Earned"], "Coins earned: +300");
    EXPECT_EQ(j["texts"]["Canvas/Complete/Card/Earnings/Balance"], "Balance: 1300");
    EXPECT_EQ(j["texts"]["Canvas/Complete/Card/DoubleCoins/Label"], "DOUBLE COINS\n+1300");
    bool completeEvent = false;
    for (const auto& event : j["analytics"]) {
        completeEvent |= event["name"] == "CompleteSimpleLevels" &&
                         event["parameters"].size() == 1 &&
                         event["parameters"].begin().value() == 5;
    }
    EXPECT_TRUE(completeEvent) << j["analytics"].dump();
    for (const auto& line : j["log"]) EXPECT_NE(line["level"], "error") << line["text"];
}

}  // namespace
}  // namespace deepreef::testing
