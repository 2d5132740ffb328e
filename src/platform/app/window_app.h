// Playing in a window: the runtime with the device's sound, the window and its renderer, and the
// frame loop. Each pass of the loop runs one frame of the runtime (whose last phase draws and
// swaps) with the real time since the last one; in the background the loop sleeps until the app
// comes back. The loop ends when the window is closed or the game quits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/gl_window.h"
#include "platform/runtime/runtime.h"

namespace deepreef {

struct AppOptions {
    std::string scene = "MainMenu";
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;                         // saves and logs
    std::filesystem::path contentDir;                      // empty: the shipped content
    std::vector<std::pair<std::string, int>> storeValues;  // written before the first scene loads
    WindowOptions window;
    std::vector<TypeRegistration> typeRegistrations;  // the game's component types
};

// The exit code: 0 after a normal quit, 1 when the window, GL or the first scene cannot start.
[[nodiscard]] int RunWindowApp(const AppOptions& options);

}  // namespace deepreef
