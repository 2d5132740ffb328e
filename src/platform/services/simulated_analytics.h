// The simulated analytics service: keeps every event in memory, in order, and appends each as one
// JSON line to analytics.jsonl in the data folder (none when the runtime has no data folder):
//     {"time": 0.0, "name": "ModeSelect", "parameters": {"": 2}}
// A file that cannot be written is logged once; the events are still kept in memory.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/analytics_service.h"

namespace deepreef {

class Clock;
class ServiceCallLog;

struct AnalyticsEvent {
    double time = 0;
    std::string name;
    EventParameters parameters;
    // Tutorial events may carry an identifier, which is a text.
    std::optional<std::string> tutorialId;
};

class SimulatedAnalytics final : public AnalyticsService {
public:
    // `dataDir` empty: no file.
    SimulatedAnalytics(std::filesystem::path dataDir, bool enabled, const Clock& clock,
                       ServiceCallLog& calls);

    AnalyticsResult CustomEvent(std::string_view name) override;
    AnalyticsResult CustomEvent(std::string_view name, const EventParameters& parameters) override;
    AnalyticsResult LevelStart(int levelIndex) override;
    AnalyticsResult LevelComplete(int levelIndex) override;
    AnalyticsResult LevelFail(int levelIndex) override;
    AnalyticsResult TutorialStart(std::optional<std::string> tutorialId) override;
    AnalyticsResult TutorialSkip(std::optional<std::string> tutorialId) override;
    AnalyticsResult TutorialComplete(std::optional<std::string> tutorialId) override;
    AnalyticsResult TutorialStep(int stepIndex, std::optional<std::string> tutorialId) override;

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // The events as JSON text: [{"name": ..., "parameters": {...}}, ...].
    std::string EventsJson() const;
    // The file events go to; empty when there is none.
    const std::filesystem::path& file() const { return file_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    AnalyticsResult Send(AnalyticsEvent event);
    void Append(const AnalyticsEvent& event);

    std::filesystem::path file_;
    bool enabled_;
    const Clock& clock_;
    ServiceCallLog& calls_;
    std::vector<AnalyticsEvent> events_;
    std::ofstream out_;
    bool fileFailed_ = false;
};

}  // namespace deepreef
