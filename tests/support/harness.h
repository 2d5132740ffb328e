// Test harness: boots a shipped scene (or hand-made content) in-process through the same
// headless session as `deepreef run --headless`, with a store kept in memory, and reads back the
// store, the play state, texts and the log.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/play_state.h"
#include "game_modules.h"
#include "platform/headless/session.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/probe.h"

namespace deepreef::testing {

// A fresh folder under the build tree's test-output, removed when the object goes.
class TempDir {
public:
    explicit TempDir(std::string_view name = "tmp");
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A runtime with a memory store and nothing loaded: for hand-made scenes in code.
class RuntimeFixture : public ::testing::Test {
protected:
    // A runtime that knows the game's and the test probes' types, and `moreTypes`.
    explicit RuntimeFixture(std::vector<TypeRegistration> moreTypes = {});
    ~RuntimeFixture() override;
    Runtime& rt() { return *runtime_; }
    SceneManager& scenes() { return runtime_->scenes(); }
    // Makes a hand-made scene (JSON text) loadable by name.
    void AddSceneText(std::string_view json, std::string_view name);
    // Adds a hand-made scene and loads it at once, as a scene load would.
    void LoadSceneText(std::string_view json, std::string_view name = "Test");
    void Frames(int n, float dt = 1.0f / 60.0f);

private:
    std::unique_ptr<Runtime> runtime_;
    class TextSource;
    std::unique_ptr<TextSource> source_;
};

struct HarnessOptions {
    std::string scene = "MainMenu";
    std::vector<std::pair<std::string, int>> store{};
    std::uint64_t seed = 1;
    float dt = 1.0f / 60.0f;
    std::filesystem::path dataDir{};  // empty: memory store
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    HeadlessSession& session() { return session_; }
    Runtime& rt() { return session_.runtime(); }
    // Runs one command (as a script line without "at T") in the next frame, then that frame.
    void Do(std::string_view command);
    void Press(std::string_view path) { Do("press " + std::string(path)); }
    void Frames(long n);
    void Seconds(double s);
    int Store(std::string_view key);
    void SetStore(std::string_view key, int value);
    SceneObject* Find(std::string_view path);
    bool Active(std::string_view path);
    std::string TextOf(std::string_view path);
    const std::string& scene();
    LogCapture& log() { return log_; }

private:
    LogCapture log_;
    HeadlessSession session_;
};

// How a video advert on screen is ended: watched to its end, or skipped.
enum class VideoEnd { Finish, Skip };

// Ends the full-screen advert on screen, if any, as the player would: a video as `video` says,
// an interstitial by its close.
void DismissAdvert(Harness& h, VideoEnd video = VideoEnd::Finish);

}  // namespace deepreef::testing
