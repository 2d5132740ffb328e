// One RGBA picture holding everything the UI draws from: the font's glyphs (white, with the
// coverage as alpha), every built-in sprite, and a white texel for plain colour. The UI then
// draws with a single texture, in one batch per frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/font.h"
#include "platform/ui/sprite.h"

namespace deepreef {

// A sprite's place in the atlas: texture coordinates 0..1, its size in texels and its nine-slice
// border.
struct AtlasRegion {
    vec2 uvMin{0};
    vec2 uvMax{0};
    vec2 texels{0};
    float border = 0;
};

class UiAtlas {
public:
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;

    // The font (when loaded) goes to the left half; sprites are packed in rows on the right.
    // A sprite that does not fit is logged and draws as plain colour.
    void Build(const Font& font, std::span<const Sprite> sprites);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // nullptr for a sprite that is not in the atlas.
    [[nodiscard]] const AtlasRegion* Find(const Sprite* sprite) const;
    // A texel that is pure white, for untextured quads.
    vec2 whiteUv() const { return whiteUv_; }
    // The texture coordinate of a point of the font bitmap (bitmap pixels).
    vec2 FontUv(vec2 bitmapPixel) const { return bitmapPixel / vec2(kWidth, kHeight); }

private:
    std::vector<std::uint8_t> pixels_;
    std::span<const Sprite> sprites_;
    std::vector<AtlasRegion> regions_;  // parallel to sprites_; texels 0 when left out
    vec2 whiteUv_{0};
};

}  // namespace deepreef
