// The runtime: owns the scene graph, the clock, the scheduler, the random generator, the
// preferences store and the content, and runs the frame. One runtime is current at a time; game
// code reaches it through small facades (Time, Random, World, ProgressStore ...).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/screen.h"
#include "platform/input/input_state.h"
#include "platform/loop/random.h"
#include "platform/loop/scheduler.h"
#include "platform/loop/time.h"
#include "platform/scene/scene_manager.h"

namespace deepreef {

class PrefsStore;
class AudioBackend;
class ContentLibrary;
class DeviceState;
class Services;
class PhysicsScene;
class Runtime;

struct RuntimeOptions {
    std::filesystem::path contentDir;  // empty: the shipped content folder
    std::filesystem::path dataDir;     // saves and logs; empty with memoryStore for tests
    bool memoryStore = false;          // keep the preferences store in memory only
    std::uint64_t seed = 1;
    bool headless = true;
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
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // One frame of `dt` seconds, in the order listed in runtime.cpp.
    void RunFrame(float dt);

    void SetInputSource(InputSource* source) { inputSource_ = source; }
    void SetFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The app goes to the background: the store is committed and the sound paused. Coming
    // back, the sound goes on.
    void OnBackground();
    void OnForeground();

    const RuntimeOptions& options() const { return options_; }
    Clock& clock() { return clock_; }
    RandomGenerator& random() { return random_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    InputState& input() { return input_; }
    ScreenState& screen() { return screen_; }
    AudioBackend& audio() { return *audio_; }
    PhysicsScene& physics() { return *physics_; }
    PrefsStore& prefs() { return *prefs_; }
    ContentLibrary& content() { return *content_; }
    DeviceState& device() { return *device_; }
    Services& services() { return *services_; }

private:
    RuntimeOptions options_;
    Clock clock_;
    RandomGenerator random_;
    Scheduler scheduler_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<PhysicsScene> physics_;  // outlives the scene graph's teardown
    InputState input_;
    ScreenState screen_;
    SceneManager scenes_;
    std::unique_ptr<DeviceState> device_;
    std::unique_ptr<Services> services_;
    InputSource* inputSource_ = nullptr;
    FrameDrawer* drawer_ = nullptr;
    Runtime* previous_ = nullptr;
    bool quitRequested_ = false;
};

}  // namespace deepreef
