/*
 * Assigns the shared static play-state fields the same values their declarations give them.
 */
#include "core/play_state.h"

namespace deepreef {

// A field added to the class needs a line here too, or its value survives the restore.
void MyStaticMannager::RestoreStartValues() {
    IsHumanMove = false;
    Timmer = false;
    miliSec = 0;
    seconds = 0;
    minutes = 0;
    GameStart = false;
    MyDistance = 0;
}

}  // namespace deepreef
