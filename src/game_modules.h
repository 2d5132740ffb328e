// The composition root: the one place that knows every game module. Start-up code (the command
// line, the test harness, the benchmarks) calls it before any content loads.
#pragma once

#include <string>
#include <vector>

namespace deepreef {

class TypeRegistry;

// Registers every game component type with `types`, so that content, prefabs, controls and
// delayed calls can reach it by name. Each type may be registered once per registry. The play
// state goes back to its start values: each runtime starts the game afresh.
void RegisterGameTypes(TypeRegistry& types);

// The scenes the game's modules load by name; check-content makes sure each exists.
std::vector<std::string> GameSceneNames();

// The play_state section of a headless run's report: the play state as one JSON object.
std::string PlayStateReport();

}  // namespace deepreef
