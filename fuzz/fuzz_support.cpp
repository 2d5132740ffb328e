/*
 * Shared helpers for the fuzz targets: per-process and per-input setup, run options, a scratch
 * folder and the check that turns a broken property into a crash.
 */
#include "fuzz_support.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "core/play_state.h"
#include "game_modules.h"
#include "platform/log/log.h"

namespace deepreef::fuzz {

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    // A view, not a copy: it is valid only as long as the input buffer, and it need not end in a
    // null byte.
    return {reinterpret_cast<const char*>(data), size};
}

void BeginInput() {
    // A static's initializer runs once per process, so later inputs skip the setup and only clear
    // the log.
    static const bool once = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::SetStderrEnabled(false);
        return true;
    }();
    static_cast<void>(once);
    Log::ClearRecorded();
}

HeadlessOptions GameRun(std::string scene) {
    HeadlessOptions options;
    options.scene = std::move(scene);
    options.memoryStore = true;
    options.contentDir = DEEPREEF_FUZZ_CONTENT_DIR;
    options.typeRegistrations.push_back(RegisterGameTypes);
    options.reportSections.push_back({"play_state", PlayStateReport});
    return options;
}

std::filesystem::path FreshFolder(std::string_view name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("deepreef-fuzz-" + std::to_string(getpid())) / name;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

void Require(bool holds, std::string_view what) {
    if (holds) return;
    // The precision bounds the print, since a string_view need not be null-terminated.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace deepreef::fuzz
