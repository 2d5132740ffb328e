/*
 * Ties the runtime to its window: the runtime pulls input from the event pump and calls a drawer
 * that renders and swaps. Start connects them in a fixed order, window, renderer, store values,
 * scene, and stops at the first failure. The destructor undoes the connections.
 */
#include "platform/app/window_game.h"

#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/renderer.h"

namespace deepreef {
namespace {

RuntimeOptions RuntimeOptionsOf(const AppOptions& options) {
    RuntimeOptions ro;
    ro.dataDir = options.dataDir;
    ro.contentDir = options.contentDir;
    ro.seed = options.seed;
    ro.headless = false;
    ro.typeRegistrations = options.typeRegistrations;
    return ro;
}

}  // namespace

class WindowGame::Drawer : public FrameDrawer {
public:
    explicit Drawer(GlWindow& window) : window_(window) {}

    [[nodiscard]] bool Init() { return renderer_.Init(); }

    void DrawFrame(Runtime& runtime) override {
        const glm::ivec2 size = window_.drawableSize();
        renderer_.Draw(runtime.context(), size.x, size.y);
        window_.Swap();
        renderer_.LimitFramesInFlight();
    }

private:
    GlWindow& window_;
    Renderer renderer_;
};

// The pump keeps to a window that is not open yet; Start opens it.
WindowGame::WindowGame(const AppOptions& options)
    : options_(options), runtime_(RuntimeOptionsOf(options)), events_(runtime_, window_) {}

WindowGame::~WindowGame() {
    // The drawer and the pump are destroyed before the runtime, being declared after it, so its
    // pointers to them are cleared first.
    runtime_.SetFrameDrawer(nullptr);
    runtime_.SetInputSource(nullptr);
    runtime_.OnBackground();
}

bool WindowGame::Start() {
    if (!window_.Open(options_.window)) return false;
    drawer_ = std::make_unique<Drawer>(window_);
    if (!drawer_->Init()) return false;
    runtime_.SetInputSource(&events_);
    runtime_.SetFrameDrawer(drawer_.get());
    const glm::ivec2 size = window_.drawableSize();
    events_.controls().Resize(size.x, size.y);

    // Set before the scene loads, so that its objects already find these values.
    for (const auto& [key, value] : options_.storeValues) runtime_.prefs().SetInt(key, value);
    runtime_.prefs().CommitInBackground();
    if (!runtime_.scenes().LoadSceneNow(options_.scene)) {
        Log::Error("app: the scene \"" + options_.scene + "\" cannot be loaded (see above)");
        return false;
    }
    return true;
}

}  // namespace deepreef
