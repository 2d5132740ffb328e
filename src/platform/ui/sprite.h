// Sprites: named RGBA pictures for the UI (icons, panel and button backgrounds, promotional
// pictures), drawn procedurally the first time one is asked for and kept for the process.
// Pixels are 8 bits a channel, straight (not premultiplied) alpha, rows from the top. Most icons
// are white so that an Image's colour tints them; the coin and the promotional pictures carry
// their own colours.
//   icons (64x64):  coin clock distance lock pause play back camera views settings fire ascend
//                   descend stick_base stick_knob
//   backgrounds:    panel button (64x64, border 16), bar_frame bar_fill (64x16, border 6), white
//   pictures:       promo_game_one promo_game_two (128x64)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace deepreef {

struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Pixels at each edge kept at their size when the sprite is stretched (nine-slice); 0 for a
    // picture that stretches as a whole.
    int border = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4: r, g, b, a

    // The pixel at (x, y) as a colour 0..1.
    Color PixelAt(int x, int y) const;

    static constexpr const char* kAssetFamily = "sprite";
    [[nodiscard]] static const Sprite* FindAsset(std::string_view name);
    // Whether a built-in sprite has this name, without drawing any.
    [[nodiscard]] static bool AssetExists(std::string_view name);
    static std::span<const Sprite> All();
};

}  // namespace deepreef
