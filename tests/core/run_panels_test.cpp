// The pieces of the level panels that stand on their own: a count written into its format, and a
// fail message that content left out, which is logged while the label keeps what it had.
#include <string>

#include <gtest/gtest.h>

#include "core/fail_cause.h"
#include "core/run_earnings.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

TEST(FormatCount, PutsTheNumberWhereTheFormatMarksIt) {
    struct Case {
        const char* format;
        long long number;
        const char* text;
    };
    // Only the first {} is filled, so the balance row keeps its second one. A sign in the format
    // stays as written, which turns -40 into "+-40", and a format without a mark comes back
    // unchanged. The last row is the largest long long.
    const Case cases[] = {
        {"Coins earned: +{}", 250, "Coins earned: +250"},
        {"{} coins", 0, "0 coins"},
        {"Balance: {} (of {})", 2147483647, "Balance: 2147483647 (of {})"},
        {"DOUBLE COINS\n+{}", -40, "DOUBLE COINS\n+-40"},
        {"No number here", 7, "No number here"},
        {"{}", 9223372036854775807LL, "9223372036854775807"},
    };
    for (const Case& c : cases) {
        char buffer[kCountTextRoom];
        EXPECT_EQ(FormatCount(c.format, c.number, buffer), c.text) << c.format;
    }
}

TEST(FormatCount, CutsAFormatLongerThanItsRoom) {
    // The x's leave three places free, so 12345 is cut to "123" and the rest of the format is
    // dropped. The text then fills the whole room, with no place left for a closing zero, so its
    // length must come from the view.
    const std::string format = std::string(kCountTextRoom - 3, 'x') + "{} and more";
    char buffer[kCountTextRoom];
    const std::string_view text = FormatCount(format, 12345, buffer);
    EXPECT_EQ(text.size(), kCountTextRoom);
    EXPECT_EQ(text, std::string(kCountTextRoom - 3, 'x') + "123");
}

class FailCauseTextTest : public RuntimeFixture {};

TEST_F(FailCauseTextTest, AMessageContentLeftOutIsLoggedAndTheLabelKeepsItsText) {
    LogCapture log;
    // The scene gives a message for outOfAir but none for caught, which is the gap the first Show
    // runs into.
    LoadSceneText(R"({"objects": [
        {"name": "Fail", "components": [
            {"type": "FailCauseText", "label": "./Message", "outOfAir": "Out of air!"}],
         "children": [{"name": "Message", "components": [{"type": "Text", "text": "before"}]}]}
    ]})");
    FailCauseText& cause = *World::Find("Fail")->GetComponent<FailCauseText>();
    // The label is held by reference, so the same object shows its text after each Show.
    const Text& label = *World::Find("Fail/Message")->GetComponent<Text>();
    cause.Show(FailCause::Caught);
    EXPECT_EQ(label.text, "before");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "FailCauseText on Fail: no message in caught for the way this run "
                             "failed; give it one in the scene"));
    // A cause that does have its message still works after the failed one.
    cause.Show(FailCause::OutOfAir);
    EXPECT_EQ(label.text, "Out of air!");
}

}  // namespace
}  // namespace deepreef::testing
