/*
 * Bakes a font file into one coverage bitmap and answers the measuring and placing questions that
 * text layout asks. Load packs the same 191 characters at two sizes into the bitmap and fills
 * small_ and large_; the queries then pick one of the two with BakedFor and scale its numbers by
 * wanted size over baked size. Text is read through NextCodepoint, and GlyphIndex maps each
 * character to its table slot. Until a Load succeeds, advances and ascents are 0 and no glyph is
 * placed.
 */
#include "platform/render/font.h"

#include <cmath>

#include <stb_truetype.h>

#include "platform/content/content_library.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

// Printable ASCII, then the printable part of Latin-1.
constexpr int kFirstRangeStart = 32;
constexpr int kFirstRangeCount = 95;
constexpr int kSecondRangeStart = 160;
constexpr int kSecondRangeCount = 96;
constexpr int kGlyphCount = kFirstRangeCount + kSecondRangeCount;

constexpr float kSmallPixels = 24;
constexpr float kLargePixels = 64;

int GlyphIndex(char32_t c) {
    const auto code = static_cast<long>(c);
    if (code >= kFirstRangeStart && code < kFirstRangeStart + kFirstRangeCount)
        return static_cast<int>(code - kFirstRangeStart);
    if (code >= kSecondRangeStart && code < kSecondRangeStart + kSecondRangeCount) {
        // The second range sits right behind the first: code 233 (é) lands in slot 95 + 73 = 168.
        return kFirstRangeCount + static_cast<int>(code - kSecondRangeStart);
    }
    // Everything outside both ranges, control characters included, gets slot 63 - 32 = 31, so the
    // result is a valid index into a loaded glyph table.
    return '?' - kFirstRangeStart;
}

}  // namespace

// Needs i < text.size(), as the lead byte is read without a check. Every path moves i forward by
// at least one byte, which the callers' loops need in order to end.
char32_t NextCodepoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t extra = 0;
    char32_t c = 0;
    // The lead byte's high bits tell how many bytes follow, and the mask keeps its payload: 0xC3
    // 0xA9 starts with c = 3, then 3 << 6 | 0x29 gives 233 (é).
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    }
    // A byte that cannot lead a sequence, or a sequence cut off by the end of the text, uses up
    // one byte only, so decoding tries again at the next one.
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return U'?';
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return U'?';
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += extra + 1;
    return c;
}

std::filesystem::path Font::DefaultFile() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool Font::Load(const std::filesystem::path& file) {
    // Cleared first, so that each early return below leaves the font unloaded even if an earlier
    // Load had succeeded.
    loaded_ = false;
    std::string data;
    if (!ReadTextFile(file, data) || data.empty()) {
        Log::Error("font: cannot read " + file.string() +
                   " (install fonts-dejavu-core); texts are not drawn");
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)) == 0) {
        Log::Error("font: " + file.string() + " is not a font file; texts are not drawn");
        return false;
    }
    bitmap_.assign(static_cast<std::size_t>(kBitmapSize) * kBitmapSize, 0);
    stbtt_pack_context pack;
    // The padding of 2 pixels keeps filtered sampling of one glyph from picking up its neighbours.
    if (stbtt_PackBegin(&pack, bitmap_.data(), kBitmapSize, kBitmapSize, 0, 2, nullptr) == 0) {
        Log::Error("font: cannot start baking " + file.string());
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    bool packed = true;
    for (Baked* baked : {&small_, &large_}) {
        baked->pixelSize = baked == &small_ ? kSmallPixels : kLargePixels;
        // Oversampling sharpens the small size; the large one has pixels enough.
        const unsigned int over = baked == &small_ ? 2 : 1;
        stbtt_PackSetOversampling(&pack, over, over);
        std::vector<stbtt_packedchar> chars(kGlyphCount);
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = baked->pixelSize;
        ranges[0].first_unicode_codepoint_in_range = kFirstRangeStart;
        ranges[0].num_chars = kFirstRangeCount;
        ranges[0].chardata_for_range = chars.data();
        // The second range differs only in its start, count and output place; writing behind the
        // first range's entries gives chars the order GlyphIndex expects.
        ranges[1] = ranges[0];
        ranges[1].first_unicode_codepoint_in_range = kSecondRangeStart;
        ranges[1].num_chars = kSecondRangeCount;
        ranges[1].chardata_for_range = chars.data() + kFirstRangeCount;
        // The call stands before && so that the large size is still packed when the small one did
        // not fit. A misfit ends in a warning, not in a failed Load.
        packed = stbtt_PackFontRanges(&pack, bytes, 0, ranges, 2) != 0 && packed;
        // The em-box scale stbtt uses for a font_size given in pixels of line height.
        const float scale = stbtt_ScaleForPixelHeight(&info, baked->pixelSize);
        baked->ascent = static_cast<float>(ascent) * scale;
        baked->glyphs.resize(kGlyphCount);
        for (int g = 0; g < kGlyphCount; ++g) {
            const stbtt_packedchar& pc = chars[static_cast<std::size_t>(g)];
            Baked::Glyph& glyph = baked->glyphs[static_cast<std::size_t>(g)];
            glyph.texMin = {pc.x0, pc.y0};
            glyph.texMax = {pc.x1, pc.y1};
            glyph.offset = {pc.xoff, pc.yoff};
            // Taken from the offsets, not from the bitmap box: with 2x oversampling the box is
            // about twice as large as the glyph is at pixelSize.
            glyph.size = {pc.xoff2 - pc.xoff, pc.yoff2 - pc.yoff};
            glyph.advance = pc.xadvance;
        }
    }
    stbtt_PackEnd(&pack);
    if (!packed) Log::Warning("font: some glyphs of " + file.string() + " did not fit the bitmap");
    loaded_ = true;
    return true;
}

// The switch lies at 24 * 1.25 = 30 pixels: size 30 enlarges the small bake, size 31 shrinks the
// large one.
const Font::Baked& Font::BakedFor(float pixelSize) const {
    // Down-scaling the large size looks better than blowing the small one up.
    return pixelSize <= kSmallPixels * 1.25f ? small_ : large_;
}

const Font::Baked::Glyph& Font::GlyphOf(const Baked& baked, char32_t c) const {
    return baked.glyphs[static_cast<std::size_t>(GlyphIndex(c))];
}

float Font::Advance(char32_t c, float pixelSize) const {
    if (!loaded_) return 0;
    const Baked& baked = BakedFor(pixelSize);
    // A 48 pixel text uses the large bake, so the stored advance is scaled by 48 / 64 = 0.75.
    return GlyphOf(baked, c).advance * pixelSize / baked.pixelSize;
}

bool Font::Place(char32_t c, float pixelSize, vec2 pen, GlyphQuad& quad) const {
    // Spaces carry only the filter's padding.
    if (!loaded_ || c == U' ' || c == U'\u00A0') return false;
    const Baked& baked = BakedFor(pixelSize);
    const Baked::Glyph& g = GlyphOf(baked, c);
    if (g.texMax.x <= g.texMin.x || g.texMax.y <= g.texMin.y) return false;
    const float k = pixelSize / baked.pixelSize;
    quad.min = pen + g.offset * k;
    quad.max = quad.min + g.size * k;
    quad.texMin = g.texMin;
    quad.texMax = g.texMax;
    return true;
}

float Font::Ascent(float pixelSize) const {
    if (!loaded_) return 0;
    const Baked& baked = BakedFor(pixelSize);
    return baked.ascent * pixelSize / baked.pixelSize;
}

// Walks forward once, remembering the last space as the place to break. For start < text.size()
// the returned next is greater than start, which LineCount and LayOut rely on to finish.
TextLine Font::NextLine(std::string_view text, std::size_t start, const TextBox& box) const {
    TextLine line{start, text.size(), text.size(), 0};
    const float maxWidth = box.rect.size.x;
    float width = 0;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0;
    for (std::size_t i = start; i < text.size();) {
        const std::size_t at = i;
        const char32_t c = NextCodepoint(text, i);
        if (c == U'\n') {
            line.end = at;
            line.next = i;
            line.width = width;
            return line;
        }
        const float advance = Advance(c, box.pixelSize);
        // A space never starts a new line, so it may hang over the edge. The test at > start lets
        // a first character wider than the box through; without it the line would be empty and
        // next would not advance.
        if (box.wrap && c != U' ' && width + advance > maxWidth && at > start) {
            if (lastSpace != std::string_view::npos) {
                line.end = lastSpace;
                line.next = lastSpace + 1;
                line.width = widthAtSpace;
            } else {
                // One word wider than the box: break inside it.
                line.end = at;
                line.next = at;
                line.width = width;
            }
            return line;
        }
        if (c == U' ') {
            // The width before the space is kept, so alignment ignores the space. With advances of
            // 10 and a box of 35, "ab cd" overflows at 'd' (40 + 10) and at 'c' already (30 + 10),
            // so the line ends at byte 2 with width 20 and the next starts at byte 3.
            lastSpace = at;
            widthAtSpace = width;
        }
        width += advance;
    }
    line.width = width;
    return line;
}

// Empty text has 0 lines, and a newline at the very end opens no further one: "a\n" counts as 1.
int Font::LineCount(std::string_view text, const TextBox& box) const {
    int lines = 0;
    for (std::size_t start = 0; start < text.size(); start = NextLine(text, start, box).next)
        ++lines;
    return lines;
}

float Font::Width(std::string_view text, float pixelSize) const {
    float width = 0;
    for (std::size_t i = 0; i < text.size();) width += Advance(NextCodepoint(text, i), pixelSize);
    return width;
}

}  // namespace deepreef
