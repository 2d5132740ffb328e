// press-any presses one of the buttons a touch could use now, picked by the run's seed: the
// same seed presses the same buttons, and a screen without a usable button is only a warning.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace deepreef::testing {
namespace {

// The log lines of the buttons a run's press-any commands pressed.
std::vector<std::string> Pressed(std::uint64_t seed, int presses) {
    HarnessOptions options;
    options.seed = seed;
    Harness h(options);
    for (int i = 0; i < presses; ++i) h.Do("press-any");
    std::vector<std::string> pressed;
    for (const LogLine& line : h.log().lines()) {
        if (line.text.find(": presses ") != std::string::npos) {
            pressed.push_back(line.text.substr(line.text.find(": presses ") + 10));
        }
    }
    return pressed;
}

TEST(PressAny, PressesUsableButtonsPickedByTheSeed) {
    const std::vector<std::string> first = Pressed(7, 12);
    ASSERT_EQ(first.size(), 12u) << "the menu always shows a usable button";
    EXPECT_EQ(Pressed(7, 12), first);
    std::set<std::string> distinct(first.begin(), first.end());
    EXPECT_GT(distinct.size(), 2u) << "the picks vary";
}

TEST(PressAny, WithoutAUsableButtonOnlyWarns) {
    HarnessOptions options;
    Harness h(options);
    h.rt().scenes().Clear();
    h.Do("press-any");
    EXPECT_TRUE(h.log().Contains(LogLevel::Warning, "script:100001: no usable button to press"));
}

}  // namespace
}  // namespace deepreef::testing
