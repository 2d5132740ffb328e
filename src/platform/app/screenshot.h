// A screenshot of the game: a headless run (fixed frame duration, seed, script, store values)
// for `at` seconds of game time, then one frame drawn by the real renderer into a hidden window
// of the given size and written as a PNG. With SDL_VIDEODRIVER=offscreen it needs no display.
#pragma once

#include <filesystem>

#include "platform/headless/session.h"

namespace deepreef {

struct ScreenshotOptions {
    HeadlessOptions run;
    double at = 0;  // seconds of game time before the picture is taken
    std::filesystem::path file;
    int width = 1280;
    int height = 720;
};

// The exit code: 0 when the PNG was written from a frame without GL errors; 1 otherwise (the
// reason is logged).
[[nodiscard]] int RunScreenshot(const ScreenshotOptions& options);

}  // namespace deepreef
