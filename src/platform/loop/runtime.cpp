#include "platform/loop/runtime.h"

#include <cassert>

#include "platform/animation/animated.h"
#include "platform/audio/audio_backend.h"
#include "platform/content/content_library.h"
#include "platform/device/device.h"
#include "platform/loop/log.h"
#include "platform/physics/physics_scene.h"
#include "platform/platform_types.h"
#include "platform/prefs/prefs_store.h"
#include "platform/services/services.h"
#include "platform/ui/ui_system.h"

namespace deepreef {
namespace {

Runtime* g_current = nullptr;

std::filesystem::path StoreFile(const RuntimeOptions& options) {
    if (options.memoryStore || options.dataDir.empty()) return {};
    return options.dataDir / "prefs.sqlite";
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      prefs_(std::make_unique<PrefsStore>(StoreFile(options_))),
      content_(std::make_unique<ContentLibrary>(options_.contentDir, scenes_)),
      audio_(CreateAudioBackend(options_.headless)),
      physics_(std::make_unique<PhysicsScene>()),
      previous_(g_current) {
    RegisterPlatformTypes();
    g_current = this;
    scenes_.SetSceneSource(content_.get());
    device_ = std::make_unique<DeviceState>(
        content_->config(),
        options_.headless ? std::make_unique<NoUrlOpener>() : MakeSystemUrlOpener());
    services_ = std::make_unique<Services>(content_->config(), clock_, *device_, options_.dataDir);
}

Runtime::~Runtime() {
    scenes_.Clear();
    prefs_->Flush();
    g_current = previous_;
}

Runtime& Runtime::Current() {
    assert(g_current != nullptr && "no runtime is running");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

void Runtime::OnBackground() {
    prefs_->Flush();
    audio_->SetPaused(true);
}

void Runtime::OnForeground() {
    audio_->SetPaused(false);
}

// The frame. This function is the one place that lists the runtime's order.
void Runtime::RunFrame(float dt) {
    clock_.BeginFrame(dt);
    scheduler_.SetCurrentFrame(clock_.frameCount());

    // 1. Input: the window's events or the script's commands (which also use controls); UI hit
    //    testing of the queued pointer events (button and slider bindings fire, the on-screen
    //    stick, look area and keys feed the touch-input layer); then the layer's keys for this
    //    frame.
    if (inputSource_ != nullptr) inputSource_->PollInput(*this);
    HandlePointerEvents(*this);
    input_.BeginFrame();

    // 1b. Service callbacks that are due, on the main loop: ad network A's events (raised on its
    //     own thread while this waits), the video's finish, ad network B's callbacks.
    services_->DeliverDue(clock_.time());

    // 2. Physics steps that are due, each running the physics-step callbacks, then moving the
    //    collision world to the objects' transforms, stepping it and dispatching trigger
    //    enter/stay/exit and contact start.
    for (int i = 0, n = clock_.TakeDuePhysicsSteps(); i < n; ++i) {
        clock_.BeginPhysicsStep();
        scenes_.RunPhase(Phase::PhysicsStep);
        physics_->Step(clock_.time());
        clock_.EndPhysicsStep();
    }

    // 3. Starts of components that have not started, then the per-frame step.
    scenes_.RunStarts();
    scenes_.RunPhase(Phase::Update);

    // 4. Delayed named calls that are due.
    scheduler_.RunDue(clock_.time(), clock_.frameCount());

    // 5. Animation moves on by the frame time (animator fades and pulses, clips), after the
    //    per-frame steps and delayed calls that set its parameters; then the late per-frame
    //    steps, which see the animated poses.
    AdvanceAnimation(*this, clock_.deltaTime());
    scenes_.RunPhase(Phase::LateUpdate);

    // The headless sound output keeps its own clock: it plays through this frame's time.
    audio_->Advance(dt);

    // 6. End of frame: destruction, the store's commit, a requested scene load.
    scenes_.DestroyMarked();
    prefs_->Flush();
    if (scenes_.FinishFrame()) scheduler_.DropDead();

    // 7. Draw (window mode only): the finished frame goes to the screen.
    if (drawer_ != nullptr) drawer_->DrawFrame(*this);
}

}  // namespace deepreef
