#include "platform/runtime/runtime.h"

#include "platform/audio/audio_backend.h"
#include "platform/content/content_library.h"
#include "platform/device/device.h"
#include "platform/device/url_opener.h"
#include "platform/physics/physics_scene.h"
#include "platform/prefs/prefs_store.h"
#include "platform/runtime/platform_types.h"
#include "platform/services/services.h"

namespace deepreef {
namespace {

std::filesystem::path StoreFile(const RuntimeOptions& options) {
    if (options.memoryStore || options.dataDir.empty()) return {};
    return options.dataDir / "prefs.sqlite";
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      scheduler_(clock_),
      prefs_(std::make_unique<PrefsStore>(StoreFile(options_))),
      content_(std::make_unique<ContentLibrary>(options_.contentDir, scenes_)),
      audio_(CreateAudioBackend(options_.headless)),
      physics_(std::make_unique<PhysicsScene>()),
      scenes_(context_, types_) {
    // Every type is known before any content loads: the platform's, then the game's, in order.
    RegisterPlatformTypes(types_);
    for (TypeRegistration registration : options_.typeRegistrations) registration(types_);
    scenes_.SetSceneSource(content_.get());
    device_ = std::make_unique<DeviceState>(
        content_->config(),
        options_.headless ? std::make_unique<NoUrlOpener>() : MakeSystemUrlOpener());
    services_ = std::make_unique<Services>(content_->config(), clock_, *device_, options_.dataDir);
    ProvideToContext();
}

Runtime::~Runtime() {
    const RuntimeContext::Scope scope(context_);
    scenes_.Clear();
    prefs_->Flush();
}

void Runtime::ProvideToContext() {
    context_.Provide(types_);
    context_.Provide(clock_);
    context_.Provide(random_);
    context_.Provide<DelayedCalls>(scheduler_);
    context_.Provide(*prefs_);
    context_.Provide(*content_);
    context_.Provide(*audio_);
    context_.Provide(*physics_);
    context_.Provide(input_);
    context_.Provide(screen_);
    context_.Provide(ui_);
    context_.Provide(renderLists_);
    context_.Provide(animation_);
    context_.Provide(scenes_);
    context_.Provide(*device_);
    context_.Provide(*services_);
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
    const RuntimeContext::Scope scope(context_);
    clock_.BeginFrame(dt);
    scheduler_.SetCurrentFrame(clock_.frameCount());

    // 1. Input: the window's events or the script's commands (which also use controls); UI hit
    //    testing of the queued pointer events (button and slider bindings fire, the on-screen
    //    stick, look area and keys feed the touch-input layer); then the layer's keys for this
    //    frame.
    if (inputSource_ != nullptr) inputSource_->PollInput(*this);
    ui_.HandlePointerEvents(scenes_, input_.pointers(), clock_.time());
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
    animation_.Advance(clock_.deltaTime());
    scenes_.RunPhase(Phase::LateUpdate);

    // The headless sound output keeps its own clock: it plays through this frame's time.
    audio_->Advance(dt);

    // 6. End of frame: destruction, the store's commit, a requested scene load.
    scenes_.DestroyMarked();
    prefs_->CommitInBackground();
    if (scenes_.FinishFrame()) scheduler_.DropDead();

    // 7. Draw (window mode only): the finished frame goes to the screen.
    if (drawer_ != nullptr) drawer_->DrawFrame(*this);
}

}  // namespace deepreef
