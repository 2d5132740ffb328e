/*
 * Times a scene's first load in a child process and reads the result back through a pipe. The
 * parent starts its own executable again with the flag and the scene name, collects the child's
 * stdout until the pipe closes, then waits for the child and parses two numbers. The child prints
 * its seconds in the order the parent scans them, and a non-zero exit code makes the parent drop
 * the output.
 */
#include "first_load.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "core/play_state.h"
#include "game_modules.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/runtime.h"

extern char** environ;

namespace deepreef::bench {

int RunFirstLoadChild(std::string_view scene) {
    using Clock = std::chrono::steady_clock;
    Log::SetStderrEnabled(false);
    PlayState::RestoreStartValues();
    RuntimeOptions o;
    o.typeRegistrations = {RegisterGameTypes};
    o.memoryStore = true;
    o.contentDir = DEEPREEF_BENCH_CONTENT_DIR;
    const Clock::time_point start = Clock::now();
    Runtime runtime(o);
    // A treasure-hunt level, or a hunting one for the shooter scene.
    runtime.prefs().SetInt("LevelMode", scene == "GamePlayShooter" ? 2 : 1);
    // Both prefs are written before `made` is taken, so their cost counts with the runtime and not
    // with the load.
    runtime.prefs().SetInt("MyLevel", 5);
    const Clock::time_point made = Clock::now();
    if (!runtime.scenes().LoadSceneNow(std::string(scene))) return 1;
    const Clock::time_point loaded = Clock::now();
    std::printf("%.9f %.9f\n", std::chrono::duration<double>(made - start).count(),
                std::chrono::duration<double>(loaded - made).count());
    return 0;
}

std::optional<FirstLoadTimes> MeasureFirstLoad(std::string_view scene) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe", flag(kFirstLoadFlag), name(scene);
    char* argv[] = {self.data(), flag.data(), name.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close before the loop below: read reports the end only when no
    // writer is left, so an open copy here would block it forever.
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    // After a failed spawn the test stops at its first part, so waitpid is not called with pid 0,
    // which would mean any child in the process group.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "first load of %s: the child run failed\n", name.c_str());
        return std::nullopt;
    }
    FirstLoadTimes times;
    if (std::sscanf(text.c_str(), "%lf %lf", &times.runtimeSeconds, &times.loadSeconds) != 2) {
        return std::nullopt;
    }
    return times;
}

}  // namespace deepreef::bench
