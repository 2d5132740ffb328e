/*
 * Turns rectangles, sprites and text into clipped quads, appended in call order. Everything ends
 * in AddQuad, the one place that writes vertices: it drops what cannot show and cuts the texture
 * along with the rectangle. Bordered sprites are first split into nine cells, and text is first
 * laid out by the font into glyph quads.
 */
#include "platform/render/ui_draw_list.h"

#include <algorithm>

namespace deepreef {

glm::u8vec4 PackColor(Color c) {
    const auto channel = [](float v) {
        // Clamping comes first because converting an out-of-range float to a byte is undefined.
        // Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

void UiDrawList::AddRect(const ScreenRect& rect, Color color) {
    const vec2 white = atlas_->whiteUv();
    // Both texture corners are the same point, so the whole quad samples white and shows just its
    // colour.
    AddQuad(rect, white, white, color, rect);
}

void UiDrawList::AddQuad(const ScreenRect& rect, vec2 uvMin, vec2 uvMax, Color color,
                         const ScreenRect& clip) {
    // Empty rectangles must leave here, since the size is a divisor below.
    if (rect.size.x <= 0 || rect.size.y <= 0 || color.a <= 0) return;
    const vec2 lo = glm::max(rect.min, clip.min);
    const vec2 hi = glm::min(rect.max(), clip.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    // The texture is cut in the same proportions as the rectangle.
    const vec2 t0 = (lo - rect.min) / rect.size;
    const vec2 t1 = (hi - rect.min) / rect.size;
    // A rectangle 100 wide at x = 0, clipped to 25..75, has t0.x = 0.25 and t1.x = 0.75: the
    // middle half of the texture shows, unsqueezed.
    const vec2 uv0 = uvMin + (uvMax - uvMin) * t0;
    const vec2 uv1 = uvMin + (uvMax - uvMin) * t1;
    const glm::u8vec4 packed = PackColor(color);
    vertices_.push_back({lo, uv0, packed});
    vertices_.push_back({{hi.x, lo.y}, {uv1.x, uv0.y}, packed});
    vertices_.push_back({hi, uv1, packed});
    vertices_.push_back({{lo.x, hi.y}, {uv0.x, uv1.y}, packed});
}

void UiDrawList::AddSprite(const ScreenRect& rect, const AtlasRegion& region, Color color,
                           float texelScale, const ScreenRect& clip) {
    if (region.border <= 0) {
        AddQuad(rect, region.uvMin, region.uvMax, color, clip);
        return;
    }
    // Nine slices: corners keep their size, edges stretch one way, the middle both ways.
    const vec2 edge = glm::min(vec2(region.border * texelScale), 0.5f * rect.size);
    // The texture border is not capped as the screen edge is, so small rectangles shrink the
    // corner art instead of cutting it. With border 10 and scale 2 the edge is 20 pixels; on a
    // rectangle 30 wide it is capped to 15, and AddQuad drops the empty middle column.
    const vec2 uvEdge = region.border / region.texels * (region.uvMax - region.uvMin);
    const float xs[4] = {rect.min.x, rect.min.x + edge.x, rect.max().x - edge.x, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + edge.y, rect.max().y - edge.y, rect.max().y};
    const float us[4] = {region.uvMin.x, region.uvMin.x + uvEdge.x, region.uvMax.x - uvEdge.x,
                         region.uvMax.x};
    const float vs[4] = {region.uvMin.y, region.uvMin.y + uvEdge.y, region.uvMax.y - uvEdge.y,
                         region.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const ScreenRect cell{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            AddQuad(cell, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color, clip);
        }
    }
}

void UiDrawList::AddText(std::string_view text, const TextBox& box, Color color) {
    if (color.a <= 0) return;
    // Reaches from -1e9 to 1e9 on both axes, so glyphs that run outside the text box are still
    // drawn whole.
    const ScreenRect everywhere{vec2(-1e9f), vec2(2e9f)};
    font_->LayOut(text, box, [&](const GlyphQuad& g) {
        AddQuad({g.min, g.max - g.min}, atlas_->FontUv(g.texMin), atlas_->FontUv(g.texMax), color,
                everywhere);
    });
}

}  // namespace deepreef
