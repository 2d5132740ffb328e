// Playing in a window on the desktop: the game in its window (window_game.h) and the frame loop.
// Each pass of the loop runs one frame of the runtime (whose last phase draws and swaps) with the
// real time since the last one; in the background the loop sleeps until the app comes back. The
// loop ends when the window is closed or the game quits.
#pragma once

#include "platform/app/window_game.h"

namespace deepreef {

// The exit code: 0 after a normal quit, 1 when the window, GL or the first scene cannot start.
[[nodiscard]] int RunWindowApp(const AppOptions& options);

}  // namespace deepreef
