// Registers every game component type with the runtime's reflection tables, and the game's
// sections of headless run reports. Call once at start-up, before any content loads (later calls
// do nothing).
#pragma once

namespace deepreef {

void RegisterGameTypes();

}  // namespace deepreef
