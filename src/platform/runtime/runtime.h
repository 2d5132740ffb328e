// The runtime: composes the platform's modules — the scene graph, the clock, the scheduler, the
// random generator, the component types, the preferences store, the content, sound, physics,
// input, the screen, the device, the advert and analytics services, and the lists the renderer
// and the UI keep — and runs the frame. Everything it owns is provided to its context
// (handles/runtime_context.h) at start-up, where each module finds its own state; game code
// reaches it through small facades (Time, Random, World, ProgressStore ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/handles/runtime_context.h"
#include "platform/input/input_state.h"
#include "platform/loop/random.h"
#include "platform/loop/scheduler.h"
#include "platform/loop/time.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/render_lists.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/ui_system.h"

namespace deepreef {

class PrefsStore;
class AudioBackend;
class ContentLibrary;
class Services;
class PhysicsScene;
class Runtime;

// Registers a set of component types (the game's, a test's) into a starting runtime.
using TypeRegistration = void (*)(TypeRegistry& types);

struct RuntimeOptions {
    std::filesystem::path contentDir;  // empty: the shipped content folder
    std::filesystem::path dataDir;     // saves and logs; empty with memoryStore for tests
    bool memoryStore = false;          // keep the preferences store in memory only
    std::uint64_t seed = 1;
    bool headless = true;
    // Run once each, in this order, after the platform's own types, before any content loads.
    std::vector<TypeRegistration> typeRegistrations;
};

// Something that feeds the frame's input phase: the window's event pump, or a headless script.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void PollInput(Runtime& runtime) = 0;
};

// Draws the finished frame: the window's renderer (window mode only).
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void DrawFrame(Runtime& runtime) = 0;
};

class Runtime {
public:
    // Starts the runtime and makes it current.
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame of `dt` seconds, in the order listed in runtime.cpp. The runtime is current
    // while the frame runs.
    void RunFrame(float dt);
    // Makes this runtime current (for code that drives several runtimes in one process).
    void MakeCurrent() { context_.MakeCurrent(); }

    void SetInputSource(InputSource* source) { inputSource_ = source; }
    void SetFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    void RequestQuit() { device_->RequestQuit(); }
    bool quitRequested() const { return device_->quitRequested(); }
    // The app goes to the background: the store is committed and the sound paused. Coming
    // back, the sound goes on.
    void OnBackground();
    void OnForeground();

    const RuntimeOptions& options() const { return options_; }
    RuntimeContext& context() { return context_; }
    const TypeRegistry& types() const { return types_; }
    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    UiSystem& ui() { return ui_; }
    RenderLists& renderLists() { return renderLists_; }
    AudioBackend& audio() { return *audio_; }
    PhysicsScene& physics() { return *physics_; }
    PrefsStore& prefs() { return *prefs_; }
    ContentLibrary& content() { return *content_; }
    DeviceState& device() { return *device_; }
    Services& services() { return *services_; }

private:
    void ProvideToContext();

    RuntimeContext context_;  // first in, last out: every other member may reach it
    RuntimeOptions options_;
    TypeRegistry types_;
    Clock clock_;
    RandomGenerator random_;
    Scheduler scheduler_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<PhysicsScene> physics_;  // outlives the scene graph's teardown
    InputState input_;
    ScreenState screen_;
    UiSystem ui_;
    RenderLists renderLists_;
    AnimationRoster animation_;
    SceneManager scenes_;
    std::unique_ptr<DeviceState> device_;
    std::unique_ptr<Services> services_;
    InputSource* inputSource_ = nullptr;
    FrameDrawer* drawer_ = nullptr;
};

}  // namespace deepreef
