/*
 * Funnels each kind of event through Send, which stamps it with the game time, notes the call, and
 * then stores it in memory and in the file unless the service is disabled or the event has no
 * name. File trouble never changes the result the caller gets, because the list in memory is what
 * the report is made from.
 */
#include "platform/services/simulated_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/services/service_call_log.h"

namespace deepreef {
namespace {

nlohmann::json ToJson(const AnalyticsEvent& e, bool withTime) {
    // Starts as an object so that an event without parameters is written with {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : e.parameters) parameters[key] = value;
    nlohmann::json j;
    if (withTime) j["time"] = e.time;
    j["name"] = e.name;
    j["parameters"] = parameters;
    // The key is left out when there is no identifier; an identifier that is present but empty is
    // still written.
    if (e.tutorialId) j["tutorial_id"] = *e.tutorialId;
    return j;
}

}  // namespace

SimulatedAnalytics::SimulatedAnalytics(std::filesystem::path dataDir, bool enabled,
                                       const Clock& clock, ServiceCallLog& calls)
    : file_(dataDir.empty() ? std::filesystem::path() : dataDir / "analytics.jsonl"),
      enabled_(enabled),
      clock_(clock),
      calls_(calls) {}

AnalyticsResult SimulatedAnalytics::Send(AnalyticsEvent event) {
    // Replaces the 0 that the event methods below put in as a placeholder.
    event.time = clock_.time();
    std::string call = "analytics.Send(" + event.name;
    for (const auto& [key, value] : event.parameters) {
        call += ", \"" + key + "\": " + std::to_string(value);
    }
    // Recorded before the checks, so disabled and refused events show in the call record too.
    // Level 3 starting reads: analytics.Send(level_start, "level_index": 3).
    calls_.Record(event.time, call + ")");
    if (!enabled_) return AnalyticsResult::Disabled;
    if (event.name.empty()) {
        Log::Error("analytics: an event without a name is refused");
        return AnalyticsResult::InvalidData;
    }
    // Has to come before the move on the next line, which leaves the event's contents unspecified.
    Append(event);
    events_.push_back(std::move(event));
    return AnalyticsResult::Ok;
}

void SimulatedAnalytics::Append(const AnalyticsEvent& event) {
    if (file_.empty() || fileFailed_) return;
    // Opened at the first event, so a run without events creates no file; append mode keeps the
    // lines of earlier runs.
    if (!out_.is_open()) {
        std::error_code ec;
        // The error code only keeps this from throwing; if the folder is missing, the open fails
        // and the stream test below catches it.
        std::filesystem::create_directories(file_.parent_path(), ec);
        out_.open(file_, std::ios::app);
    }
    out_ << ToJson(event, true).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
         << '\n';
    // Pushes the line out now, so a write error shows in the stream state at this event and not at
    // a later one.
    out_.flush();
    if (!out_) {
        fileFailed_ = true;
        Log::Error("analytics: cannot write " + file_.string() +
                   "; events are kept in memory only for the rest of the run");
    }
}

AnalyticsResult SimulatedAnalytics::CustomEvent(std::string_view name) {
    return Send({0, std::string(name), {}, std::nullopt});
}

AnalyticsResult SimulatedAnalytics::CustomEvent(std::string_view name,
                                                const EventParameters& parameters) {
    return Send({0, std::string(name), parameters, std::nullopt});
}

AnalyticsResult SimulatedAnalytics::LevelStart(int levelIndex) {
    return Send({0, "level_start", {{"level_index", levelIndex}}, std::nullopt});
}

AnalyticsResult SimulatedAnalytics::LevelComplete(int levelIndex) {
    return Send({0, "level_complete", {{"level_index", levelIndex}}, std::nullopt});
}

AnalyticsResult SimulatedAnalytics::LevelFail(int levelIndex) {
    return Send({0, "level_fail", {{"level_index", levelIndex}}, std::nullopt});
}

AnalyticsResult SimulatedAnalytics::TutorialStart(std::optional<std::string> tutorialId) {
    return Send({0, "tutorial_start", {}, std::move(tutorialId)});
}

AnalyticsResult SimulatedAnalytics::TutorialSkip(std::optional<std::string> tutorialId) {
    return Send({0, "tutorial_skip", {}, std::move(tutorialId)});
}

AnalyticsResult SimulatedAnalytics::TutorialComplete(std::optional<std::string> tutorialId) {
    return Send({0, "tutorial_complete", {}, std::move(tutorialId)});
}

AnalyticsResult SimulatedAnalytics::TutorialStep(int stepIndex,
                                                 std::optional<std::string> tutorialId) {
    return Send({0, "tutorial_step", {{"step_index", stepIndex}}, std::move(tutorialId)});
}

std::string SimulatedAnalytics::EventsJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const AnalyticsEvent& e : events_) list.push_back(ToJson(e, false));
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace deepreef
