// The UI of one frame as a list of textured, coloured quads in screen pixels (y down), in draw
// order, all from the UI atlas. Building it needs no GL, so tests can read what would be drawn.
// Storage is kept between frames: once warmed up, building a frame allocates nothing.
#pragma once

#include <string_view>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "platform/math/math.h"
#include "platform/render/font.h"
#include "platform/render/ui_atlas.h"
#include "platform/ui/screen_rect.h"

namespace deepreef {

struct UiVertex {
    vec2 position{0};
    vec2 uv{0};
    glm::u8vec4 color{255};
};

class UiDrawList {
public:
    explicit UiDrawList(const UiAtlas& atlas, const Font& font) : atlas_(&atlas), font_(&font) {}

    void Clear() { vertices_.clear(); }
    // Four vertices per quad: top-left, top-right, bottom-right, bottom-left.
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

    // A plain rectangle of colour.
    void AddRect(const ScreenRect& rect, Color color);
    // Part of the atlas stretched over `rect`, cut to `clip`.
    void AddQuad(const ScreenRect& rect, vec2 uvMin, vec2 uvMax, Color color,
                 const ScreenRect& clip);
    // A sprite over `rect`; a sprite with a border is drawn nine-sliced, its border
    // `texelScale` pixels per texel. Only the part inside `clip` shows (a partly filled bar), and
    // the texture is cut with it.
    void AddSprite(const ScreenRect& rect, const AtlasRegion& region, Color color, float texelScale,
                   const ScreenRect& clip);
    void AddText(std::string_view text, const TextBox& box, Color color);

    const Font& font() const { return *font_; }
    const UiAtlas& atlas() const { return *atlas_; }

private:
    const UiAtlas* atlas_;
    const Font* font_;
    std::vector<UiVertex> vertices_;
};

glm::u8vec4 PackColor(Color color);

}  // namespace deepreef
