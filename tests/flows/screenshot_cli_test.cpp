// `deepreef --screenshot FILE --at SECONDS`: a PNG of the asked size, the same picture for the
// same run (fixed frame duration and seed), and usage errors for incomplete options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/png_file.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Runs the game through the shell and returns its exit code, or -1 if the shell did not exit
// normally. The offscreen and dummy drivers remove the need for a display or sound device. `args`
// is pasted in unquoted, so each space in it separates arguments; both output streams replace
// whatever `log` held.
int RunGame(const std::string& args, const std::filesystem::path& log) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                std::string(DEEPREEF_BINARY) + " " + args + " > " + log.string() +
                                " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads in binary so no byte is translated; a file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenshotCommand, WritesTheSamePictureOfTheAskedSizeForTheSameRun) {
    TempDir dir("screenshot-cli");
    const std::filesystem::path script = dir.path() / "play.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(script) << "at 0.5 press op:MainMenuMannager.PlayBtnFunction\n";
    // Ends in an open `--data-dir ` so that each run appends its own directory, and nothing the
    // first run saves can change the second.
    const std::string common =
        " --at 1.5 --size 480x270 --seed 7 --script " + script.string() + " --data-dir ";
    ASSERT_EQ(RunGame("--screenshot " + (dir.path() / "a.png").string() + common +
                          (dir.path() / "da").string(),
                      dir.path() / "a.log"),
              0)
        << Contents(dir.path() / "a.log");
    ASSERT_EQ(RunGame("--screenshot " + (dir.path() / "b.png").string() + common +
                          (dir.path() / "db").string(),
                      dir.path() / "b.log"),
              0)
        << Contents(dir.path() / "b.log");
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(ReadPng(dir.path() / "a.png", width, height, rgba));
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 270);
    std::vector<std::uint8_t> other;
    ASSERT_TRUE(ReadPng(dir.path() / "b.png", width, height, other));
    EXPECT_TRUE(rgba == other)
        << "a fixed frame duration makes the run, and so the picture, repeatable";
    // Without overwrite_existing the copy would throw once an earlier test run had left its
    // picture there.
    std::filesystem::copy_file(
        dir.path() / "a.png",
        std::filesystem::path(DEEPREEF_TEST_OUTPUT_DIR) / "cli_character_shop.png",
        std::filesystem::copy_options::overwrite_existing);
}

TEST(ScreenshotCommand, RefusesIncompleteOptions) {
    TempDir dir("screenshot-cli-usage");
    // In turn: no time, a negative time, a zero width, and no file name after --screenshot.
    for (const char* args : {"--screenshot x.png", "--screenshot x.png --at -1",
                             "--screenshot x.png --at 1 --size 0x5", "--screenshot --at 1"}) {
        EXPECT_EQ(RunGame(args, dir.path() / "log"), 2) << args;
        EXPECT_NE(Contents(dir.path() / "log").find("usage"), std::string::npos) << args;
    }
}

}  // namespace
}  // namespace deepreef::testing
