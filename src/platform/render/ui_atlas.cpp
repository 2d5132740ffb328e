/*
 * Packs the font bitmap, a white block and the sprites into one RGBA buffer, and finds a sprite's
 * place in it by the sprite's address. Build fills the pixels, the white coordinate and a region
 * table with one entry per sprite; Find turns a pointer into an index in that table. The sprite
 * span is kept and not copied, so the sprites must stay where they are for as long as Find is
 * used.
 */
#include "platform/render/ui_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/log/log.h"

namespace deepreef {
namespace {

constexpr int kSpriteAreaX = Font::kBitmapSize;
// Empty texels between sprites so that filtering never picks up a neighbour.
constexpr int kGap = 2;

}  // namespace

void UiAtlas::Build(const Font& font, std::span<const Sprite> sprites) {
    // Zeroed texels are fully transparent, so the gaps stay clear and a second Build starts from
    // an empty picture.
    pixels_.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    const auto texel = [&](int x, int y) {
        return pixels_.data() +
               (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    };
    if (font.loaded()) {
        for (int y = 0; y < Font::kBitmapSize; ++y) {
            for (int x = 0; x < Font::kBitmapSize; ++x) {
                std::uint8_t* p = texel(x, y);
                p[0] = p[1] = p[2] = 255;
                p[3] = font.bitmap()[static_cast<std::size_t>(y) * Font::kBitmapSize +
                                     static_cast<std::size_t>(x)];
            }
        }
    }
    // A 4x4 white block: its centre texel stays white under bilinear filtering.
    const int whiteX = kSpriteAreaX + kGap;
    const int whiteY = kGap;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) std::memset(texel(whiteX + x, whiteY + y), 255, 4);
    }
    // Two texels in is the corner where the block's four middle texels meet, so a bilinear sample
    // there mixes white with white only.
    whiteUv_ = vec2(whiteX + 2, whiteY + 2) / vec2(kWidth, kHeight);

    sprites_ = sprites;
    regions_.assign(sprites.size(), AtlasRegion{});
    int x = whiteX + 4 + kGap;
    int y = kGap;
    int rowHeight = 4;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = sprites[i];
        // The first row starts beside the white block; later rows start at the area's left edge,
        // below the tallest sprite of the row before.
        if (x + s.width + kGap > kWidth) {
            x = kSpriteAreaX + kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        // A sprite too wide for a whole row still crosses the right edge after the wrap and is
        // caught here. The size test keeps the row copies below inside the sprite's own pixels.
        if (s.width <= 0 || s.height <= 0 || x + s.width > kWidth || y + s.height > kHeight ||
            s.pixels.size() !=
                static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4) {
            Log::Error("ui atlas: the sprite \"" + s.name +
                       "\" does not fit or is malformed; it draws as plain colour");
            continue;
        }
        for (int row = 0; row < s.height; ++row) {
            std::memcpy(texel(x, y + row),
                        s.pixels.data() +
                            static_cast<std::size_t>(row) * static_cast<std::size_t>(s.width) * 4,
                        static_cast<std::size_t>(s.width) * 4);
        }
        // Set only after the copy, so a skipped sprite keeps texels 0. A sprite 64 wide at x =
        // 1536 gets u from 0.75 to 0.78125.
        regions_[i] = {vec2(x, y) / vec2(kWidth, kHeight),
                       vec2(x + s.width, y + s.height) / vec2(kWidth, kHeight),
                       vec2(s.width, s.height), static_cast<float>(s.border)};
        x += s.width + kGap;
        rowHeight = std::max(rowHeight, s.height);
    }
}

const AtlasRegion* UiAtlas::Find(const Sprite* sprite) const {
    if (sprite == nullptr || sprites_.empty() || sprite < sprites_.data() ||
        sprite >= sprites_.data() + sprites_.size()) {
        return nullptr;
    }
    const AtlasRegion& r = regions_[static_cast<std::size_t>(sprite - sprites_.data())];
    // Zero texels mark a sprite that Build left out; nullptr makes the caller fall back to plain
    // colour.
    return r.texels.x > 0 ? &r : nullptr;
}

}  // namespace deepreef
