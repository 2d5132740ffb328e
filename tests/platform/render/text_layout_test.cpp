// Text layout with the UI's font: lines break at spaces within the box, newlines always break,
// alignment places each line, and UTF-8 is read character by character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font.h"

namespace deepreef::testing {
namespace {

class TextLayout : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(font_.Load(Font::DefaultFile())); }
    void SetUp() override { ASSERT_TRUE(font_.loaded()) << "install fonts-dejavu-core"; }

    // The lines of `text` in a box `width` pixels wide, as strings.
    static std::vector<std::string> Lines(std::string_view text, float width, bool wrap = true) {
        const TextBox box{
            {vec2(0), vec2(width, 500)}, 20, TextAlignment::Left, TextVerticalAlignment::Top, wrap};
        std::vector<std::string> lines;
        for (std::size_t start = 0; start < text.size();) {
            const TextLine line = font_.NextLine(text, start, box);
            lines.emplace_back(text.substr(line.begin, line.end - line.begin));
            EXPECT_LE(line.width, width + 0.01f) << "\"" << lines.back() << "\" fits";
            start = line.next;
        }
        return lines;
    }

    static inline Font font_;
};

TEST_F(TextLayout, BreaksAtSpacesWithinTheBoxAndAtEveryNewline) {
    const float word = font_.Width("Treasure", 20);
    EXPECT_EQ(Lines("Treasure hunt level", 1.9f * word),
              (std::vector<std::string>{"Treasure hunt", "level"}));
    EXPECT_EQ(Lines("Coins\n250", 1000), (std::vector<std::string>{"Coins", "250"}));
    EXPECT_EQ(Lines("a\n\nb", 1000), (std::vector<std::string>{"a", "", "b"}));
    // A word wider than the box breaks inside it rather than overflowing.
    EXPECT_EQ(Lines("Underwater", font_.Width("Under", 20) + 1),
              (std::vector<std::string>{"Under", "water"}));
}

TEST_F(TextLayout, WithoutWrappingOnlyNewlinesBreak) {
    std::vector<std::string> lines;
    const TextBox box{
        {vec2(0), vec2(10, 500)}, 20, TextAlignment::Left, TextVerticalAlignment::Top, false};
    const TextLine line = font_.NextLine("Treasure hunt level", 0, box);
    EXPECT_EQ(line.end, 19u);
    EXPECT_GT(line.width, 100);
}

TEST_F(TextLayout, AlignmentPlacesTheLineInItsBox) {
    struct Case {
        TextAlignment horizontal;
        TextVerticalAlignment vertical;
        float expectLeft;  // fraction of the free width left of the text
        float expectTop;   // fraction of the free height above it
    };
    const ScreenRect rect{{100, 50}, {400, 200}};
    const float width = font_.Width("Play", 40);
    for (const Case& c : {Case{TextAlignment::Left, TextVerticalAlignment::Top, 0, 0},
                          Case{TextAlignment::Center, TextVerticalAlignment::Middle, 0.5f, 0.5f},
                          Case{TextAlignment::Right, TextVerticalAlignment::Bottom, 1, 1}}) {
        vec2 lo(1e9f), hi(-1e9f);
        font_.LayOut("Play", {rect, 40, c.horizontal, c.vertical, true}, [&](const GlyphQuad& g) {
            lo = glm::min(lo, g.min);
            hi = glm::max(hi, g.max);
        });
        const float left = rect.min.x + c.expectLeft * (rect.size.x - width);
        EXPECT_NEAR(lo.x, left, 4) << static_cast<int>(c.horizontal);
        EXPECT_NEAR(hi.x, left + width, 4) << static_cast<int>(c.horizontal);
        const float top = rect.min.y + c.expectTop * (rect.size.y - 40);
        EXPECT_GE(lo.y, top - 1) << static_cast<int>(c.vertical);
        EXPECT_LE(hi.y, top + 41) << static_cast<int>(c.vertical);
    }
}

TEST_F(TextLayout, GlyphsScaleWithTheTextSize) {
    EXPECT_NEAR(font_.Width("Deep Reef", 60), 3 * font_.Width("Deep Reef", 20),
                0.15f * font_.Width("Deep Reef", 20));
    GlyphQuad small, large;
    ASSERT_TRUE(font_.Place(U'H', 20, vec2(0), small));
    ASSERT_TRUE(font_.Place(U'H', 80, vec2(0), large));
    EXPECT_NEAR((large.max - large.min).y, 4 * (small.max - small.min).y, 4)
        << "within the glyphs' padding";
    GlyphQuad space;
    EXPECT_FALSE(font_.Place(U' ', 20, vec2(0), space)) << "a space has no pixels to draw";
}

TEST(Utf8, ReadsEachCharacterAndTurnsBrokenBytesIntoQuestionMarks) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Air", U"Air"},
        {"\xC3\x85got", U"\u00C5got"},        // two bytes
        {"\xE2\x82\xAC", U"\u20AC"},          // three bytes
        {"\xF0\x9F\x90\xA0", U"\U0001F420"},  // four bytes
        {"a\x80z", U"a?z"},                   // a stray continuation byte
        {"\xC3", U"?"},                       // cut short at the end
        {"\xE2(x", U"?(x"},                   // a lead byte without its continuation
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        for (std::size_t i = 0; i < c.text.size();) decoded += NextCodepoint(c.text, i);
        EXPECT_EQ(decoded, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace deepreef::testing
