// The command line's headless run and content check, as a user or CI would call them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

int RunDeepReef(const std::string& args, const std::filesystem::path& dir) {
    const std::string cmd = std::string(DEEPREEF_BINARY) + " " + args + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    // std::system gives a wait status, which has to be unpacked to get the exit code. After an
    // abnormal end the result is -1, which is no exit code (0 to 255). Tests that only ask for a
    // nonzero code would accept it, so they look for their message in err.txt as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that can't be opened reads as an empty string, so a search in it finds nothing and
// parsing it as JSON throws.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HeadlessRun, WritesAReportOfTheRun) {
    TempDir dir("cli");
    const auto report = dir.path() / "r.json";
    // ASSERT, because without a successful run there is no report to parse below.
    ASSERT_EQ(RunDeepReef("run --headless --seconds 2 --set TotalCoins=40 --data-dir " +
                              dir.path().string() + " --report " + report.string(),
                          dir.path()),
              0)
        << Slurp(dir.path() / "err.txt");
    const auto j = nlohmann::json::parse(Slurp(report));
    EXPECT_EQ(j["scene"], "MainMenu");
    // Two seconds at 60 frames a second.
    EXPECT_EQ(j["frames"], 120);
    // The time need only be near 2, as adding up 120 steps of 1/60 s can leave a rounding error.
    EXPECT_NEAR(j["time"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(j["store"]["TotalCoins"], 40);
    for (const char* key : {"play_state", "objects", "texts", "log"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["play_state"]["GameStart"], false);
    // The data directory is also the test's temporary directory, so the store and the log of the
    // run land there.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "deepreef.log"));
}

// `text` is a whole script file; `error` is a part of what the run must print to err.txt.
struct BrokenScript {
    const char* text;
    const char* error;
};

class BrokenScripts : public ::testing::TestWithParam<BrokenScript> {};

TEST_P(BrokenScripts, StopTheRunWithTheirLineNumber) {
    TempDir dir("cli");
    const auto script = dir.path() / "s.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the program reads it.
    std::ofstream(script) << GetParam().text;
    EXPECT_NE(RunDeepReef("run --headless --seconds 1 --data-dir " + dir.path().string() +
                              " --script " + script.string(),
                          dir.path()),
              0);
    EXPECT_NE(Slurp(dir.path() / "err.txt").find(GetParam().error), std::string::npos)
        << Slurp(dir.path() / "err.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScripts,
    ::testing::Values(
        BrokenScript{"# fine\nat 0 key P\nat 0.1 dance\n", "script:3: unknown command \"dance\""},
        BrokenScript{"at zero key P\n", "script:1: \"zero\" is not a time in seconds"},
        BrokenScript{"\n\nat 0 hold P long\n", "script:3: \"long\" is not a number"},
        BrokenScript{"at 0 key Q\n", "script:1: unknown key \"Q\""},
        BrokenScript{"at 0.5 press Nowhere/Button\n",
                     "script:1: no active object at \"Nowhere/Button\""}));

TEST(CheckContent, ShippedContentIsSound) {
    TempDir dir("cli");
    EXPECT_EQ(RunDeepReef("check-content", dir.path()), 0) << Slurp(dir.path() / "err.txt");
}

// Any nonzero code will do here, but the message must name the option that was refused.
TEST(CommandLine, RejectsUnknownOptions) {
    TempDir dir("cli");
    EXPECT_NE(RunDeepReef("run --headless --frobnicate", dir.path()), 0);
    EXPECT_NE(Slurp(dir.path() / "err.txt").find("--frobnicate"), std::string::npos);
}

TEST(CommandLine, RefusesTimesAFrameCountCannotHold) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Both kinds of limit are tried from below, from above and with a value that isn't finite. NaN
    // needs its own row because it compares false with both bounds, so a check for "too small or
    // too large" would let it pass.
    const Case cases[] = {
        {"run --headless --seconds 1e300",
         "--seconds takes a number of seconds from 0 to 10000000"},
        {"run --headless --seconds inf", "--seconds takes a number of seconds from 0 to 10000000"},
        {"run --headless --seconds -1", "--seconds takes a number of seconds from 0 to 10000000"},
        {"run --headless --frames 2 --dt 1e-30", "--dt takes a frame duration from 0.0001 to 1"},
        {"run --headless --frames 2 --dt 0", "--dt takes a frame duration from 0.0001 to 1"},
        {"run --headless --frames 2 --dt 1e30", "--dt takes a frame duration from 0.0001 to 1"},
        {"run --headless --frames 2 --dt nan", "--dt takes a frame duration from 0.0001 to 1"},
        {"--screenshot x.png --at 1e300", "--at takes a number of seconds from 0 to 10000000"},
    };
    for (const Case& c : cases) {
        TempDir dir("cli");
        // Refused arguments exit with 2, while a failed content check exits with 1, so the exact
        // code matters.
        EXPECT_EQ(
            RunDeepReef(std::string(c.args) + " --data-dir " + dir.path().string(), dir.path()), 2)
            << c.args;
        EXPECT_NE(Slurp(dir.path() / "err.txt").find(c.message), std::string::npos)
            << c.args << ": " << Slurp(dir.path() / "err.txt");
    }
}

TEST(CommandLine, ContentDirChoosesTheContentOfARunAndOfTheCheck) {
    TempDir dir("cli");
    const std::filesystem::path content = dir.path() / "content";
    // The test adds and removes scene files, so it works on a copy and leaves the source content
    // as it was.
    std::filesystem::copy(DEEPREEF_TEST_CONTENT_DIR, content,
                          std::filesystem::copy_options::recursive);
    // A modder's scene of their own, loaded by name.
    std::ofstream(content / "scenes" / "Reef.json") << R"({"objects": [{"name": "Rock"}]})";
    const auto report = dir.path() / "r.json";
    ASSERT_EQ(
        RunDeepReef("run --headless --frames 2 --scene Reef --content-dir " + content.string() +
                        " --data-dir " + dir.path().string() + " --report " + report.string(),
                    dir.path()),
        0)
        << Slurp(dir.path() / "err.txt");
    EXPECT_EQ(nlohmann::json::parse(Slurp(report))["scene"], "Reef");

    // Removed only after the run of Reef has succeeded, so the failure of the check below comes
    // from this one file.
    std::filesystem::remove(content / "scenes" / "GamePlay.json");
    EXPECT_EQ(RunDeepReef("check-content --content-dir " + content.string(), dir.path()), 1);
    EXPECT_NE(Slurp(dir.path() / "err.txt")
                  .find("scenes/GamePlay.json: the game loads the scene \"GamePlay\", but there "
                        "is no such file"),
              std::string::npos)
        << Slurp(dir.path() / "err.txt");
}

}  // namespace
}  // namespace deepreef::testing
