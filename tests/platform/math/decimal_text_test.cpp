// Numbers as text read and written alike on every platform (the browser build's standard library
// has no floating-point from_chars or to_chars, so it takes another path to the same results).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/math/decimal_text.h"

namespace deepreef::testing {
namespace {

TEST(DecimalText, ReadsOnlyTextThatIsWhollyOneDecimalNumber) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    // The whole text has to be used up, so blanks at either end, a leading plus, a hexadecimal
    // prefix and trailing letters are all refused. 1e999 is well written but too large for a
    // double, and is refused as well.
    for (const Case& c :
         {Case{"0", true, 0}, Case{"-2", true, -2}, Case{"0.25", true, 0.25}, Case{".5", true, 0.5},
          Case{"1e3", true, 1000}, Case{"-1.5E-2", true, -0.015}, Case{"", false, 0},
          Case{" 1", false, 0}, Case{"1 ", false, 0}, Case{"+1", false, 0}, Case{"0x10", false, 0},
          Case{"1.2.3", false, 0}, Case{"12abc", false, 0}, Case{"-", false, 0},
          Case{"1e999", false, 0}}) {
        // No case has the value 7, so finding it afterwards shows that a failed read left the
        // output alone.
        double value = 7;
        EXPECT_EQ(ParseDecimal(c.text, value), c.read) << '"' << c.text << '"';
        if (c.read) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        } else {
            EXPECT_EQ(value, 7) << "left as it was after \"" << c.text << '"';
        }
    }
}

TEST(DecimalText, WritesTheShortestTextThatReadsBackTheSameValue) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f widened to a double is about 0.10000000149, so the short text "0.1" is right only when
    // the digits are chosen for a float.
    for (const Case& c : {Case{0.0f, "0"}, Case{-2.0f, "-2"}, Case{0.25f, "0.25"},
                          Case{100.0f, "100"}, Case{0.1f, "0.1"}, Case{12.5f, "12.5"}}) {
        char buffer[32];
        // The writer returns the end of its text, and the string is built from that range without
        // relying on a terminator.
        const std::string text(buffer,
                               WriteShortestDecimal(buffer, buffer + sizeof buffer, c.value));
        EXPECT_EQ(text, c.text);
    }
    for (const float value :
         {1.0f / 3.0f, 123456.789f, -7.0e-6f, 3.0e20f, std::numeric_limits<float>::max()}) {
        char buffer[32];
        const std::string text(buffer, WriteShortestDecimal(buffer, buffer + sizeof buffer, value));
        double back = 0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        // The text is read as a double and then narrowed, which must give back the very same
        // float.
        EXPECT_EQ(static_cast<float>(back), value) << text;
        // A float needs at most 9 significant digits. With a sign, a point and an exponent of four
        // characters such as e+38, that makes 15.
        EXPECT_LE(text.size(), 15u) << text;
    }
    // Doubles (script times) read back exactly, and stay short where they can.
    for (const double value : {1.0 / 3.0, 0.1, 16.683333333333334, -7.0e-300, 2.5}) {
        // The shortest form of a double takes up to 24 characters, as in -1.7976931348623157e+308,
        // so 32 are enough.
        char buffer[32];
        const std::string text(buffer, WriteShortestDecimal(buffer, buffer + sizeof buffer, value));
        double back = 0;
        ASSERT_TRUE(ParseDecimal(text, back)) << text;
        EXPECT_EQ(back, value) << text;
    }
    char buffer[32];
    // Reading back alone would also accept "2.50", so the exact text is compared for a double too.
    EXPECT_EQ(std::string(buffer, WriteShortestDecimal(buffer, buffer + sizeof buffer, 2.5)),
              "2.5");
}

}  // namespace
}  // namespace deepreef::testing
