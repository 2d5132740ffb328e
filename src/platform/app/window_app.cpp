#include "platform/app/window_app.h"

#include "platform/app/event_pump.h"
#include "platform/app/frame_pacer.h"
#include "platform/device/screen.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"
#include "platform/runtime/runtime.h"

namespace deepreef {
namespace {

class WindowDrawer : public FrameDrawer {
public:
    WindowDrawer(GlWindow& window, Renderer& renderer) : window_(window), renderer_(renderer) {}

    void DrawFrame(Runtime& runtime) override {
        const glm::ivec2 size = window_.drawableSize();
        renderer_.Draw(runtime.context(), size.x, size.y);
        window_.Swap();
        renderer_.LimitFramesInFlight();
    }

private:
    GlWindow& window_;
    Renderer& renderer_;
};

}  // namespace

int RunWindowApp(const AppOptions& options) {
    RuntimeOptions ro;
    ro.dataDir = options.dataDir;
    ro.contentDir = options.contentDir;
    ro.seed = options.seed;
    ro.headless = false;
    ro.typeRegistrations = options.typeRegistrations;
    Runtime runtime(ro);

    GlWindow window;
    if (!window.Open(options.window)) return 1;
    Renderer renderer;
    if (!renderer.Init()) return 1;
    EventPump events(runtime, window);
    WindowDrawer drawer(window, renderer);
    runtime.SetInputSource(&events);
    runtime.SetFrameDrawer(&drawer);
    const glm::ivec2 size = window.drawableSize();
    events.controls().Resize(size.x, size.y);

    for (const auto& [key, value] : options.storeValues) runtime.prefs().SetInt(key, value);
    runtime.prefs().CommitInBackground();
    if (!runtime.scenes().LoadSceneNow(options.scene)) {
        Log::Error("app: the scene \"" + options.scene + "\" cannot be loaded (see above)");
        return 1;
    }
    FramePacer pacer(window.displayRate());
    while (!runtime.quitRequested()) {
        if (events.inBackground()) {
            events.WaitForForeground(runtime);
            pacer.Reset();
            continue;
        }
        runtime.RunFrame(pacer.NextFrame());
    }
    runtime.SetFrameDrawer(nullptr);
    runtime.SetInputSource(nullptr);
    runtime.OnBackground();
    return 0;
}

}  // namespace deepreef
