/*
 * Looks up built-in sprites in one list, drawn on the first call of All() and then kept, so the
 * pointers FindAsset returns stay valid.
 */
#include "platform/ui/sprite.h"

#include <algorithm>

#include "platform/ui/sprite_art.h"

namespace deepreef {

Color Sprite::PixelAt(int x, int y) const {
    // Four bytes a pixel, row by row: (2, 1) in a 64-wide sprite starts at byte 264. x and y must
    // lie inside the picture.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) *
                          4;
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f,
            pixels[i + 3] / 255.0f};
}

std::span<const Sprite> Sprite::All() {
    static const std::vector<Sprite> sprites = DrawBuiltInSprites();
    return sprites;
}

const Sprite* Sprite::FindAsset(std::string_view name) {
    for (const Sprite& s : All()) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

bool Sprite::AssetExists(std::string_view name) {
    const auto& names = BuiltInSpriteNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace deepreef
