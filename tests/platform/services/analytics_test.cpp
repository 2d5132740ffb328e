// The simulated analytics service: the in-memory record, one JSON line per event in
// analytics.jsonl, the standard events' names and parameters, and its failures.
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/loop/time.h"
#include "platform/services/service_call_log.h"
#include "platform/services/simulated_analytics.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// A file that cannot be opened gives an empty list, because the first getline fails at once. A
// line that is not valid JSON makes parse throw, which fails the calling test, so a half-written
// record cannot pass unnoticed.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsServiceTest : public ::testing::Test {
protected:
    // Opens the first frame, which the tests expect at game time 0.0: the first event below is
    // stamped 0.0, and a second BeginFrame(0.5f) brings the next one to 0.5.
    AnalyticsServiceTest() { clock.BeginFrame(0.5f); }
    TempDir dir{"analytics"};
    Clock clock;
    ServiceCallLog calls;
};

TEST_F(AnalyticsServiceTest, EveryEventIsOneJsonLineAndARecordInMemory) {
    // The test does not create the data folder itself, so the lines can be read back only if the
    // service makes the folder.
    SimulatedAnalytics analytics(dir.path() / "data", true, clock, calls);
    analytics.CustomEvent("VC_1.0");
    clock.BeginFrame(0.5f);
    analytics.CustomEvent("ModeSelect", {{"", 2}});
    // The service is still alive here, so each line has to reach the file when its event is sent
    // and not when the service is destroyed.
    const auto lines = ReadLines(dir.path() / "data" / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // Parsed values are compared, not text, so the order of keys and the spacing in the file are
    // free to change.
    EXPECT_EQ(lines[0],
              nlohmann::json::parse(R"({"time": 0.0, "name": "VC_1.0", "parameters": {}})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(
                            R"({"time": 0.5, "name": "ModeSelect", "parameters": {"": 2}})"));
    ASSERT_EQ(analytics.events().size(), 2u);
    EXPECT_EQ(analytics.events()[1].parameters, (EventParameters{{"", 2}}));
    // The in-memory JSON leaves out the time that the file's line carries.
    EXPECT_EQ(nlohmann::json::parse(analytics.EventsJson())[1],
              nlohmann::json::parse(R"({"name": "ModeSelect", "parameters": {"": 2}})"));
}

TEST_F(AnalyticsServiceTest, LaterRunsAppendToTheFile) {
    for (int run = 0; run < 2; ++run) {
        // Each pass builds and destroys its own service on the same folder. Opening the file in a
        // truncating mode would leave one line at the end instead of two.
        SimulatedAnalytics analytics(dir.path(), true, clock, calls);
        analytics.CustomEvent("VC_1.0");
    }
    EXPECT_EQ(ReadLines(dir.path() / "analytics.jsonl").size(), 2u);
}

TEST_F(AnalyticsServiceTest, StandardEventsUseTheServicesNamesAndParameters) {
    // An empty folder path means memory only, which the check on file() at the end confirms.
    SimulatedAnalytics analytics({}, true, clock, calls);
    analytics.LevelStart(3);
    analytics.LevelComplete(4);
    analytics.LevelFail(5);
    analytics.TutorialStart(std::nullopt);
    analytics.TutorialSkip(std::nullopt);
    analytics.TutorialComplete("intro");
    analytics.TutorialStep(2, std::nullopt);
    // A tutorial id of nullopt leaves the key out altogether, and a given one stands beside the
    // parameters, not among them. The array is compared in order, so it also fixes the order of
    // recording.
    EXPECT_EQ(nlohmann::json::parse(analytics.EventsJson()), nlohmann::json::parse(R"([
        {"name": "level_start", "parameters": {"level_index": 3}},
        {"name": "level_complete", "parameters": {"level_index": 4}},
        {"name": "level_fail", "parameters": {"level_index": 5}},
        {"name": "tutorial_start", "parameters": {}},
        {"name": "tutorial_skip", "parameters": {}},
        {"name": "tutorial_complete", "parameters": {}, "tutorial_id": "intro"},
        {"name": "tutorial_step", "parameters": {"step_index": 2}}])"));
    EXPECT_TRUE(analytics.file().empty()) << "no data folder, no file";
}

TEST_F(AnalyticsServiceTest, DisabledOrNamelessEventsAreNotRecorded) {
    SimulatedAnalytics analytics(dir.path(), false, clock, calls);
    EXPECT_EQ(analytics.CustomEvent("x"), AnalyticsResult::Disabled);
    // Enabling takes effect on the same object, so the refusal that follows is due to the empty
    // name and not to the disabled state.
    analytics.SetEnabled(true);
    LogCapture log;
    EXPECT_EQ(analytics.CustomEvent(""), AnalyticsResult::InvalidData);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "analytics: an event without a name is refused"));
    EXPECT_TRUE(analytics.events().empty());
    // Constructing the service must not create the file either, or this would fail although no
    // event was recorded.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "analytics.jsonl"));
}

TEST_F(AnalyticsServiceTest, AnUnwritableFileIsLoggedOnceAndEventsStayInMemory) {
    // A folder where the file should be: it cannot be opened for writing.
    std::filesystem::create_directories(dir.path() / "analytics.jsonl");
    SimulatedAnalytics analytics(dir.path(), true, clock, calls);
    LogCapture log;
    analytics.CustomEvent("a");
    analytics.CustomEvent("b");
    // The first event meets the failure and logs it; the second must neither log again nor get
    // lost.
    EXPECT_EQ(log.Count("analytics: cannot write " + (dir.path() / "analytics.jsonl").string() +
                        "; events are kept in memory only for the rest of the run"),
              1u);
    // Counts the whole log, so a differently worded message for the second event would fail here
    // although the count above still matched.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(analytics.events().size(), 2u);
}

}  // namespace
}  // namespace deepreef::testing
