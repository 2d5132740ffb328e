// Registers every game component type into a starting runtime, and writes the game's section of
// headless run reports.
#pragma once

#include <string>

namespace deepreef {

class TypeRegistry;

void RegisterGameTypes(TypeRegistry& types);
// The play state as JSON text.
std::string PlayStateReport();

}  // namespace deepreef
