// MyAnalaytic: the start event once per run, every event the game sends as it lands in
// analytics.jsonl (bare, or with one entry keyed by the empty text), and the standard events.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/ads_fixture.h"
#include "platform/content/content_library.h"

namespace deepreef::testing {
namespace {

// A runtime that writes its data folder (for analytics.jsonl), with scenes given as text.
class AnalyticsFile : public ::testing::Test {
protected:
    // The order matters here: the options must be complete before the Runtime is built from them,
    // and scenes.library can only be set afterwards, because the content library belongs to the
    // runtime.
    AnalyticsFile() {
        RuntimeOptions o;
        o.typeRegistrations = {RegisterGameTypes};
        o.memoryStore = true;
        o.dataDir = dir.path();
        o.contentDir = DEEPREEF_TEST_CONTENT_DIR;
        runtime = std::make_unique<Runtime>(o);
        runtime->scenes().SetSceneSource(&scenes);
        scenes.library = &runtime->content();
    }
    // ASSERT_TRUE returns from this helper alone, so after a failed load the calling test is
    // marked failed but still runs on.
    void Load(std::string json) {
        scenes.json = std::move(json);
        ASSERT_TRUE(runtime->scenes().LoadSceneNow("Test"));
    }
    // Gives one object per line in file order. The time entry is dropped because it differs
    // between runs, which lets the tests compare whole objects exactly. A line that isn't valid
    // JSON makes parse throw, which fails the test.
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            j.erase("time");
            lines.push_back(j);
        }
        return lines;
    }

    struct TextScenes : SceneSource {
        ContentLibrary* library = nullptr;
        std::string json;
        // Builds the same json text whatever scene is asked for; the name only labels it as a
        // file, "Test.json" for example. Each reported error becomes a test failure, even when the
        // build itself returns true.
        bool BuildScene(std::string_view name, SceneManager&,
                        std::vector<SceneObject*>& roots) override {
            std::vector<std::string> errors;
            const bool ok =
                library->BuildFromText(std::string(name) + ".json", json, roots, errors);
            for (const std::string& e : errors) ADD_FAILURE() << e;
            return ok;
        }
    };

    // Members are destroyed in reverse order, so the runtime goes first, while the scene source it
    // points to and the folder it writes in still exist. Keep runtime last.
    TempDir dir{"analytics-front"};
    TextScenes scenes;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(AnalyticsFile, EveryEventTheGameSendsLandsAsOneLine) {
    Load(FrontsScene(false, false, false, true));
    MyAnalaytic* a = MyAnalaytic::instance.get();
    ASSERT_NE(a, nullptr);
    a->CustomEvent("ModeSelect", 7);  // any mode value is sent
    a->CustomEvent("FreeMode");
    // Zero is a value like any other: it must land as {"": 0}, while a call without a value, such
    // as FreeMode above, lands with empty parameters.
    a->CustomEvent("SimpleLevels", 0);
    a->CustomEvent("LevelFailSimpleLevels", 0);
    a->CustomEvent("LevelFailFreeMode");
    a->CustomEvent("CompleteSimpleLevels", 4);
    a->CustomEvent("ShootingLevels", 11);
    a->CustomEvent("LevelFailShootingLevels", 2);
    a->CustomEvent("CompleteShootingLevels", -3);
    // Comparing the whole list also catches missing, repeated or reordered lines. The first
    // expected entry comes from loading the scene, not from a call in this test.
    EXPECT_EQ(
        Lines(),
        (std::vector<nlohmann::json>{
            nlohmann::json::parse(R"({"name": "VC_1.0", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "ModeSelect", "parameters": {"": 7}})"),
            nlohmann::json::parse(R"({"name": "FreeMode", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "SimpleLevels", "parameters": {"": 0}})"),
            nlohmann::json::parse(R"({"name": "LevelFailSimpleLevels", "parameters": {"": 0}})"),
            nlohmann::json::parse(R"({"name": "LevelFailFreeMode", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "CompleteSimpleLevels", "parameters": {"": 4}})"),
            nlohmann::json::parse(R"({"name": "ShootingLevels", "parameters": {"": 11}})"),
            nlohmann::json::parse(R"({"name": "LevelFailShootingLevels", "parameters": {"": 2}})"),
            nlohmann::json::parse(R"({"name": "CompleteShootingLevels", "parameters": {"": -3}})"),
        }));
}

TEST_F(AnalyticsFile, StandardEventOperationsSendTheServicesStandardEvents) {
    Load(FrontsScene(false, false, false, true));
    MyAnalaytic* a = MyAnalaytic::instance.get();
    a->LevelStartEvent(1);
    a->LevelCompleteEvent(2);
    a->LevelFailedEvent(3);
    a->TutorialStartEvent();
    a->TutorialSkipEvent();
    a->TutorialCompleteEvent();
    a->TutorialStepsEvent(4);
    std::vector<nlohmann::json> lines = Lines();
    lines.erase(lines.begin());  // the start event
    EXPECT_EQ(
        lines,
        (std::vector<nlohmann::json>{
            nlohmann::json::parse(R"({"name": "level_start", "parameters": {"level_index": 1}})"),
            nlohmann::json::parse(
                R"({"name": "level_complete", "parameters": {"level_index": 2}})"),
            nlohmann::json::parse(R"({"name": "level_fail", "parameters": {"level_index": 3}})"),
            nlohmann::json::parse(R"({"name": "tutorial_start", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "tutorial_skip", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "tutorial_complete", "parameters": {}})"),
            nlohmann::json::parse(R"({"name": "tutorial_step", "parameters": {"step_index": 4}})"),
        }));
}

TEST_F(AdsFixture, TheStartEventIsSentOncePerRun) {
    LoadSceneText(FrontsScene(false, false, false, true), "One");
    // The suffix gives the second scene's object a name of its own, so the lookup below can only
    // find the duplicate and not the object from scene One.
    AddSceneText(FrontsScene(false, false, false, true, " again"), "Two");
    World::LoadScene("Two");
    Frames(1);
    // The duplicate is gone at once, not at the end of a frame.
    EXPECT_EQ(World::Find("Analytics again"), nullptr);
    // An empty root list shows that nothing at all stayed in the loaded scene, which the lookup by
    // name can't prove.
    EXPECT_EQ(rt().scenes().scene().roots.size(), 0u);
    // Going back to the first scene brings its object in once more, so the start event has had
    // three loads in which to be sent, and exactly one may be recorded.
    World::LoadScene("One");
    Frames(3);
    const auto& events = services().simulatedAnalytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "VC_1.0");
    EXPECT_TRUE(events[0].parameters.empty());
}

}  // namespace
}  // namespace deepreef::testing
