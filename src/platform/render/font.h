// The UI's typeface: DejaVu Sans baked once into an 8-bit coverage bitmap at two pixel sizes (a
// small one for labels, a large one for titles; each text uses the nearer one, scaled), and the
// layout of a text into lines and glyph quads inside a rectangle. Latin-1 is covered; other
// characters show as '?'. Layout works on UTF-8 and allocates nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"

namespace deepreef {

// A glyph placed on the screen, and the part of the font bitmap it shows (bitmap pixels).
struct GlyphQuad {
    vec2 min{0};
    vec2 max{0};
    vec2 texMin{0};
    vec2 texMax{0};
};

// Where a text goes: its rectangle, line height in pixels, alignment and wrapping.
struct TextBox {
    ScreenRect rect;
    float pixelSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;
    bool wrap = true;
};

// One line of a laid-out text: the bytes [begin, end) and its width; the next line starts at
// `next` (past the space or newline that ended this one).
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
    float width = 0;
};

class Font {
public:
    static constexpr int kBitmapSize = 1024;

    // The font file shipped by fonts-dejavu-core.
    static std::filesystem::path DefaultFile();

    // Reads and bakes the font; false, with an error line, when the file is missing or broken.
    [[nodiscard]] bool Load(const std::filesystem::path& file);
    bool loaded() const { return loaded_; }
    // kBitmapSize x kBitmapSize coverage values, rows from the top.
    const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }

    float Advance(char32_t c, float pixelSize) const;
    // The glyph of `c` with its baseline origin at `pen`; false for a glyph with no pixels.
    bool Place(char32_t c, float pixelSize, vec2 pen, GlyphQuad& quad) const;
    // Distance from the top of a line to its baseline.
    float Ascent(float pixelSize) const;

    // The line of `text` that starts at byte `start`, broken at the box's width when wrapping.
    TextLine NextLine(std::string_view text, std::size_t start, const TextBox& box) const;
    float Width(std::string_view text, float pixelSize) const;

    // Lays `text` out in `box`, calling emit(const GlyphQuad&) for each glyph with pixels.
    template <class Emit>
    void LayOut(std::string_view text, const TextBox& box, Emit&& emit) const;

private:
    struct Baked {
        float pixelSize = 0;
        float ascent = 0;  // at pixelSize
        struct Glyph {
            vec2 texMin{0}, texMax{0};  // bitmap pixels
            vec2 offset{0}, size{0};    // from the pen, at pixelSize
            float advance = 0;
        };
        std::vector<Glyph> glyphs;  // kFirstRange then kSecondRange
    };

    const Baked& BakedFor(float pixelSize) const;
    const Baked::Glyph& GlyphOf(const Baked& baked, char32_t c) const;
    int LineCount(std::string_view text, const TextBox& box) const;

    bool loaded_ = false;
    std::vector<std::uint8_t> bitmap_;
    Baked small_;
    Baked large_;
};

// The next character of UTF-8 `text` at byte `i`, moving `i` past it; a broken sequence reads as
// one '?' per byte.
char32_t NextCodepoint(std::string_view text, std::size_t& i);

template <class Emit>
void Font::LayOut(std::string_view text, const TextBox& box, Emit&& emit) const {
    if (!loaded_ || text.empty() || box.pixelSize <= 0) return;
    const float lineHeight = box.pixelSize;
    const float blockHeight = lineHeight * static_cast<float>(LineCount(text, box));
    float top = box.rect.min.y;
    if (box.verticalAlignment == TextVerticalAlignment::Middle)
        top += 0.5f * (box.rect.size.y - blockHeight);
    if (box.verticalAlignment == TextVerticalAlignment::Bottom)
        top += box.rect.size.y - blockHeight;
    const float ascent = Ascent(box.pixelSize);
    for (std::size_t start = 0; start < text.size();) {
        const TextLine line = NextLine(text, start, box);
        float x = box.rect.min.x;
        if (box.alignment == TextAlignment::Center) x += 0.5f * (box.rect.size.x - line.width);
        if (box.alignment == TextAlignment::Right) x += box.rect.size.x - line.width;
        for (std::size_t i = line.begin; i < line.end;) {
            const char32_t c = NextCodepoint(text, i);
            GlyphQuad quad;
            if (Place(c, box.pixelSize, {x, top + ascent}, quad)) emit(quad);
            x += Advance(c, box.pixelSize);
        }
        top += lineHeight;
        start = line.next;
    }
}

}  // namespace deepreef
