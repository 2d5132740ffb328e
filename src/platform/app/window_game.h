// The game in a window: the runtime with the window, its renderer and the event pump, started on
// the first scene. The desktop loop (window_app.h) and the browser's animation-frame loop
// (web/web_app.h) each run one, a frame at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/event_pump.h"
#include "platform/app/gl_window.h"
#include "platform/runtime/runtime.h"

namespace deepreef {

struct AppOptions {
    std::string scene = "MainMenu";
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;                         // saves and logs
    std::filesystem::path contentDir;                      // empty: the shipped content folder
    std::vector<std::pair<std::string, int>> storeValues;  // written before the first scene loads
    WindowOptions window;
    std::vector<TypeRegistration> typeRegistrations;  // the game's component types
};

class WindowGame {
public:
    explicit WindowGame(const AppOptions& options);
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    // Opens the window and its renderer, writes the given store values and loads the first
    // scene; false, with an error line saying why, when any of them fails.
    [[nodiscard]] bool Start();
    // One frame of the runtime (its last phase draws and swaps) lasting `seconds`.
    void RunFrame(float seconds) { runtime_.RunFrame(seconds); }

    Runtime& runtime() { return runtime_; }
    GlWindow& window() { return window_; }
    EventPump& events() { return events_; }

private:
    class Drawer;

    AppOptions options_;
    Runtime runtime_;
    GlWindow window_;
    EventPump events_;
    std::unique_ptr<Drawer> drawer_;
};

}  // namespace deepreef
