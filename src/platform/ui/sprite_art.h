// The procedural drawing of the built-in sprites (see sprite.h for the list).
#pragma once

#include <vector>

#include "platform/ui/sprite.h"

namespace deepreef {

std::vector<Sprite> DrawBuiltInSprites();

}  // namespace deepreef
