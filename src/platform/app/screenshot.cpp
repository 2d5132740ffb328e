/*
 * Plays a headless session up to the requested time, then draws its state once into a hidden
 * window, reads the pixels back and writes them as a PNG. The renderer draws nothing during the
 * run itself. Each failing step returns 1 and skips the steps after it.
 */
#include "platform/app/screenshot.h"

#include <vector>

#include "platform/app/gl_window.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/render/png_file.h"
#include "platform/render/renderer.h"

namespace deepreef {

int RunScreenshot(const ScreenshotOptions& options) {
    HeadlessSession session(options.run);
    if (!session.Boot()) {
        Log::Error(session.error());
        return 1;
    }
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.hidden = true;
    wo.resizable = false;
    wo.vsync = false;
    GlWindow window;
    if (!window.Open(wo)) return 1;
    Renderer renderer;
    if (!renderer.Init()) return 1;
    const glm::ivec2 size = window.drawableSize();
    // Set before the run, so the game plays at the size the picture is drawn at; a square one
    // counts as landscape.
    Screen::Resize(
        size.x, size.y,
        size.x >= size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait);

    // False with an empty error text is no failure: the picture then shows the state reached so
    // far.
    if (!session.RunSeconds(options.at) && !session.error().empty()) {
        Log::Error(session.error());
        return 1;
    }
    renderer.Draw(session.runtime().context(), size.x, size.y);
    std::vector<std::uint8_t> pixels;
    Renderer::ReadPixels(size.x, size.y, pixels);
    if (!WritePng(options.file, size.x, size.y, pixels)) return 1;
    // Checked after writing, so the PNG exists even when this returns 1.
    if (renderer.totalGlErrors() > 0) {
        Log::Error("screenshot: " + std::to_string(renderer.totalGlErrors()) +
                   " GL errors while drawing (see above)");
        return 1;
    }
    Log::Info("screenshot: " + options.file.string() + " (" + std::to_string(size.x) + "x" +
              std::to_string(size.y) + ") at " + std::to_string(options.at) + " s");
    return 0;
}

}  // namespace deepreef
