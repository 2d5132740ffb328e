/*
 * Runs the game inside a test in two ways: RuntimeFixture holds a bare runtime that loads scenes
 * given as text, and Harness boots a whole headless session and drives it by text commands. Both
 * first reset the state that outlives a test in the same process, then register the game's types
 * together with the test probes. Text scenes wait in a map until the runtime asks for one by name.
 * A failed boot, command or frame run is reported as a test failure with the session's own error.
 */
#include "support/harness.h"

#include <atomic>
#include <map>

#include <unistd.h>

#include "game_modules.h"
#include "platform/content/content_library.h"
#include "platform/reflect/type_builder.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"

namespace deepreef::testing {
namespace {

HeadlessOptions ToSession(const HarnessOptions& o) {
    HeadlessOptions h;
    h.scene = o.scene;
    h.storeValues = o.store;
    h.seed = o.seed;
    h.dt = o.dt;
    h.dataDir = o.dataDir;
    // An empty data folder selects the memory store; a test that needs a store on disk gives a
    // folder, for example from TempDir.
    h.memoryStore = o.dataDir.empty();
    h.contentDir = DEEPREEF_TEST_CONTENT_DIR;
    h.typeRegistrations = {RegisterGameTypes, RegisterTestTypes};
    h.reportSections = {{"play_state", PlayStateReport}};
    return h;
}

// Play state, journal and log level are process-wide, so a test would otherwise start with what
// the last one left. It must run before a runtime is built, because probes may write to the
// journal from then on.
void FreshProcessState() {
    PlayState::RestoreStartValues();
    Probe::Journal().clear();
    Log::SetStderrLevel(LogLevel::Warning);
}

}  // namespace

TempDir::TempDir(std::string_view name) {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart and the counter keeps folders within one
    // process apart, giving names like "tmp-4711-0".
    path_ =
        std::filesystem::path(DEEPREEF_TEST_OUTPUT_DIR) /
        (std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from a run that ended early.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code form does not throw on a failed removal; an exception leaving a destructor
    // would end the process.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// Serves scenes given as text, so tests can load hand-made content by name.
class RuntimeFixture::TextSource : public SceneSource {
public:
    explicit TextSource(ContentLibrary& library) : library_(library) {}
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> scenes;
    bool BuildScene(std::string_view name, SceneManager&,
                    std::vector<SceneObject*>& roots) override {
        auto it = scenes.find(name);
        if (it == scenes.end()) return false;
        std::vector<std::string> errors;
        const bool ok =
            library_.BuildFromText(std::string(name) + ".json", it->second, roots, errors);
        // Errors are logged even if the build reports success, and before the result is returned,
        // so a LogCapture sees them.
        for (const std::string& e : errors) Log::Error(e);
        return ok;
    }

private:
    ContentLibrary& library_;
};

RuntimeFixture::RuntimeFixture(std::vector<TypeRegistration> moreTypes) {
    FreshProcessState();
    RuntimeOptions o;
    o.memoryStore = true;
    o.contentDir = DEEPREEF_TEST_CONTENT_DIR;
    o.typeRegistrations = {RegisterGameTypes, RegisterTestTypes};
    // Extra types come after the game's and the probes', so their registration can count on those
    // being there.
    o.typeRegistrations.insert(o.typeRegistrations.end(), moreTypes.begin(), moreTypes.end());
    runtime_ = std::make_unique<Runtime>(o);
    source_ = std::make_unique<TextSource>(runtime_->content());
    // The runtime gets a plain pointer; source_ stays the owner and must outlive the runtime.
    runtime_->scenes().SetSceneSource(source_.get());
}

RuntimeFixture::~RuntimeFixture() {
    // Members are destroyed in reverse order, which would free the scene source first while the
    // runtime still points to it. Resetting the runtime here turns that round.
    runtime_.reset();
}

void RuntimeFixture::AddSceneText(std::string_view json, std::string_view name) {
    // Adding a name again replaces the earlier text.
    source_->scenes[std::string(name)] = std::string(json);
}

void RuntimeFixture::LoadSceneText(std::string_view json, std::string_view name) {
    AddSceneText(json, name);
    // The assertion leaves only this function, so a test carries on after a failed load unless it
    // checks for itself.
    ASSERT_TRUE(scenes().LoadSceneNow(name)) << "hand-made scene did not load";
}

void RuntimeFixture::Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) runtime_->RunFrame(dt);
}

// The comma expression resets the process state before the session is constructed. log_ is
// declared before session_, so the capture is already listening during the boot.
Harness::Harness(HarnessOptions options) : session_((FreshProcessState(), ToSession(options))) {
    if (!session_.Boot()) ADD_FAILURE() << "harness boot failed: " << session_.error();
}

Harness::~Harness() = default;

void Harness::Do(std::string_view command) {
    // A rejected command returns here, and no frame is run for it.
    ASSERT_TRUE(session_.Command(command)) << session_.error();
    ASSERT_TRUE(session_.RunFrames(1)) << session_.error();
}

void Harness::Frames(long n) {
    EXPECT_TRUE(session_.RunFrames(n)) << session_.error();
}
void Harness::Seconds(double s) {
    EXPECT_TRUE(session_.RunSeconds(s)) << session_.error();
}
int Harness::Store(std::string_view key) {
    return rt().prefs().GetInt(key);
}
void Harness::SetStore(std::string_view key, int value) {
    rt().prefs().SetInt(key, value);
}

SceneObject* Harness::Find(std::string_view path) {
    SceneObject* o = nullptr;
    // What is wrong goes unused: a path that selects nothing leaves `o` null, the answer here.
    static_cast<void>(SelectObject(rt().scenes(), path, o));
    return o;
}

// A path that finds nothing also counts as inactive, so a false result does not prove that the
// object exists.
bool Harness::Active(std::string_view path) {
    SceneObject* o = Find(path);
    return o != nullptr && o->activeInHierarchy();
}

std::string Harness::TextOf(std::string_view path) {
    SceneObject* o = Find(path);
    const Text* t = o != nullptr ? o->GetComponent<Text>() : nullptr;
    // The marker text puts the path into the failed comparison.
    return t != nullptr ? t->text : "<no text at " + std::string(path) + ">";
}

const std::string& Harness::scene() {
    return rt().scenes().activeSceneName();
}

// Does nothing without an advert, so tests may call it freely. Otherwise Do also runs one frame.
// `video` matters only for a rewarded video.
void DismissAdvert(Harness& h, VideoEnd video) {
    const AdvertOnScreen* advert = h.rt().services().screen().current();
    if (advert == nullptr) return;
    switch (advert->source) {
        case AdvertSource::RewardedVideo:
            h.Do(video == VideoEnd::Finish ? "video finish" : "video skip");
            break;
        case AdvertSource::NetworkA:
            h.Do("net-a close");
            break;
        case AdvertSource::NetworkB:
            h.Do("net-b close");
            break;
    }
}

}  // namespace deepreef::testing
