// The game's component types and its play_state report section for the benchmarks, which share
// one process: registered on the first call, later calls do nothing.
#pragma once

namespace deepreef::bench {

void RegisterGameTypesOnce();

}  // namespace deepreef::bench
