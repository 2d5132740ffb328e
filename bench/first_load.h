// The first load of a scene in a process, which pays for what later loads find made already
// (prefabs built, sounds synthesised). Each measurement runs in a fresh copy of the benchmark
// program: the parent starts itself with kFirstLoadFlag and a scene name, and the child loads the
// scene once and reports its times.
#pragma once

#include <optional>
#include <string_view>

namespace deepreef::bench {

inline constexpr std::string_view kFirstLoadFlag = "--first-load-of";

struct FirstLoadTimes {
    double runtimeSeconds = 0;  // making the runtime
    double loadSeconds = 0;     // then loading the scene
};

// In the child: makes a runtime, loads `scene`, prints the times on stdout; the exit code.
int RunFirstLoadChild(std::string_view scene);

// In the parent: one fresh child's times, or nothing (with a line on stderr) if it failed.
std::optional<FirstLoadTimes> MeasureFirstLoad(std::string_view scene);

}  // namespace deepreef::bench
