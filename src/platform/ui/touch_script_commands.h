// Script commands for touches on the screen, in screen pixels (y down), for headless runs:
//     at T touch X Y                  a tap: a pointer goes down and up at X, Y in one frame
//     at T drag X1 Y1 X2 Y2 SECONDS   a pointer goes down at X1, Y1, moves in a straight line to
//                                     X2, Y2 over SECONDS (a step each frame) and is released
// They go through the same hit testing as real touches.
#pragma once

#include "platform/script/script_command.h"

namespace deepreef {

class Clock;
class PointerQueue;

// The commands, acting on `pointers` and timed by `clock`.
ScriptCommands TouchScriptCommands(PointerQueue& pointers, const Clock& clock);

}  // namespace deepreef
