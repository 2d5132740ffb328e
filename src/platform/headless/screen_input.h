// Where a touch and the back key go, one rule for a window and for a headless run (the window's
// controls and the session's script commands both call these):
//   - while a full-screen advert covers the game it takes them: a touch answers the advert where
//     it lands (its skip or close control, or the advert itself), and the back key skips or
//     closes it by the control it shows (nothing, when it shows neither); the game sees neither;
//   - otherwise a touch goes to the UI and the back key to the touch-input layer's Back key.
#pragma once

#include "platform/math/math.h"

namespace deepreef {

class Runtime;

// A touch going down at `position` (screen pixels): true when an advert on screen took it.
[[nodiscard]] bool AdvertTakesTouch(Runtime& runtime, vec2 position);
// The back key going down: true when an advert on screen took it.
[[nodiscard]] bool AdvertTakesBackKey(Runtime& runtime);

}  // namespace deepreef
