// Script commands for touches on the screen, in screen pixels (y down), for headless runs:
//     at T touch X Y                  a tap: a pointer goes down and up at X, Y in one frame
//     at T drag X1 Y1 X2 Y2 SECONDS   a pointer goes down at X1, Y1, moves in a straight line to
//                                     X2, Y2 over SECONDS (a step each frame) and is released
// They go through the same hit testing as real touches, and follow the screen's rule for what
// covers the UI: a touch (or a drag's start) that the cover takes never reaches the UI.
#pragma once

#include <functional>

#include "platform/math/math.h"
#include "platform/script/script_command.h"

namespace deepreef {

class Clock;
class PointerQueue;

// Offered each touch going down at a point, before the UI: true when it took the touch (an
// advert on screen answered it).
using TouchCover = std::function<bool(vec2)>;

// The commands, acting on `pointers` and timed by `clock`, with `cover` over the UI.
ScriptCommands TouchScriptCommands(PointerQueue& pointers, const Clock& clock, TouchCover cover);

}  // namespace deepreef
