// The procedural drawing of the built-in sprites (see sprite.h for the list).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/ui/sprite.h"

namespace deepreef {

// In the order drawn: DrawBuiltInSprites()[i].name is BuiltInSpriteNames()[i].
std::vector<Sprite> DrawBuiltInSprites();
// The names alone, known without drawing (content checks ask for names by the hundred).
std::span<const std::string_view> BuiltInSpriteNames();

}  // namespace deepreef
