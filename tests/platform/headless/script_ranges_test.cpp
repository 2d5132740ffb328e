// Script numbers outside what a command can carry out (huge, not finite, negative durations)
// are refused when the script is read, with the line and the value, and never reach the game.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// `name` becomes the test's name, so it must be unique and made of letters and digits. `line` is
// put second in a script, and `error` is the whole expected message.
struct RefusedLine {
    const char* name;
    const char* line;
    const char* error;
};

// The message depends on how a value is wrong. A value that isn't finite is "not a number", a
// negative duration has its own message, and the rest name the range. Times and screen sizes use
// one message for every fault. 1e39 is above the largest float (about 3.4e38) and 3e38 is below
// it, yet both must be refused by range.
const RefusedLine kRefused[] = {
    {"HugeScreen", "at 0 screen 64012010550 720 landscape-left",
     "script:2: \"64012010550\" is not a screen size in whole pixels (1 to 16384)"},
    {"FractionalScreen", "at 0 screen 800.5 600 portrait",
     "script:2: \"800.5\" is not a screen size in whole pixels (1 to 16384)"},
    {"NanTime", "at nan key P", "script:2: \"nan\" is not a time in seconds (0 to 1000000)"},
    {"InfiniteTime", "at inf key P", "script:2: \"inf\" is not a time in seconds (0 to 1000000)"},
    {"HugeTime", "at 1e300 key P", "script:2: \"1e300\" is not a time in seconds (0 to 1000000)"},
    {"NegativeTime", "at -1 key P", "script:2: \"-1\" is not a time in seconds (0 to 1000000)"},
    {"NegativeHold", "at 0 hold P -2", "script:2: \"-2\" is a negative duration"},
    {"HugeHold", "at 0 hold P 1e7", "script:2: \"1e7\" is outside 0 to 1000000"},
    {"InfiniteHold", "at 0 hold P inf", "script:2: \"inf\" is not a number"},
    {"NegativeStickTime", "at 0 stick 0 1 -0.5", "script:2: \"-0.5\" is a negative duration"},
    {"HugeStick", "at 0 stick 2 1e39 1", "script:2: \"1e39\" is outside -1000000 to 1000000"},
    {"NanStick", "at 0 stick nan 0 1", "script:2: \"nan\" is not a number"},
    {"HugeLook", "at 0 look 1e39 0", "script:2: \"1e39\" is outside -1000000 to 1000000"},
    {"HugePlace", "at 0 place tag:Player 0 -1e300 0",
     "script:2: \"-1e300\" is outside -1000000 to 1000000"},
    {"NanSlide", "at 0 slide Anything nan", "script:2: \"nan\" is not a number"},
    {"HugeTouch", "at 0 touch 3e38 10", "script:2: \"3e38\" is outside -1000000 to 1000000"},
    {"NegativeDrag", "at 0 drag 0 0 10 10 -1", "script:2: \"-1\" is a negative duration"},
    {"InfiniteDrag", "at 0 drag 0 0 inf 10 1", "script:2: \"inf\" is not a number"},
};

class RefusedScriptNumbers : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(RefusedScriptNumbers, StopTheScriptWithItsLine) {
    Harness h;
    // The valid first line shows that the reported number is counted and not fixed at 1.
    const std::string script = std::string("at 0 key P\n") + GetParam().line + "\n";
    // No frame runs in this test, so the refusal has to come from reading the script.
    EXPECT_FALSE(h.session().AddScript(script));
    EXPECT_EQ(h.session().error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedScriptNumbers, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits themselves are allowed, and so is a duration of zero. The first command is timed long
// after the others, so lines out of time order are accepted too. Only reading is tested; none of
// the commands is run.
TEST(ScriptNumbers, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
    Harness h;
    EXPECT_TRUE(
        h.session().AddScript("at 1000000 key P\n"
                              "at 0 screen 16384 1 portrait\n"
                              "at 0 stick -1 1 0\n"
                              "at 0 look -1000000 1000000\n"
                              "at 0 drag 0 0 10 10 0\n"))
        << h.session().error();
}

}  // namespace
}  // namespace deepreef::testing
