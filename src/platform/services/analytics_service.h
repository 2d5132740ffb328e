// The analytics service: named events, bare or with parameters (text keys to integers), and the
// standard level and tutorial events. Each call returns the service's verdict, which callers may
// ignore.
//
// Standard events and their parameters:
//   LevelStart / LevelComplete / LevelFail(n)   "level_start" / "level_complete" / "level_fail"
//                                               with {"level_index": n}
//   TutorialStart / TutorialSkip / TutorialComplete(id)   "tutorial_start" / "tutorial_skip" /
//                                               "tutorial_complete", no parameters
//   TutorialStep(step, id)                      "tutorial_step" with {"step_index": step}
// A tutorial identifier is optional; when given it travels with the event.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace deepreef {

using EventParameters = std::map<std::string, int, std::less<>>;

enum class AnalyticsResult { Ok, Disabled, InvalidData };

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual AnalyticsResult CustomEvent(std::string_view name) = 0;
    virtual AnalyticsResult CustomEvent(std::string_view name,
                                        const EventParameters& parameters) = 0;
    virtual AnalyticsResult LevelStart(int levelIndex) = 0;
    virtual AnalyticsResult LevelComplete(int levelIndex) = 0;
    virtual AnalyticsResult LevelFail(int levelIndex) = 0;
    virtual AnalyticsResult TutorialStart(std::optional<std::string> tutorialId) = 0;
    virtual AnalyticsResult TutorialSkip(std::optional<std::string> tutorialId) = 0;
    virtual AnalyticsResult TutorialComplete(std::optional<std::string> tutorialId) = 0;
    virtual AnalyticsResult TutorialStep(int stepIndex, std::optional<std::string> tutorialId) = 0;
};

// Game-code access to the current runtime's service.
struct Analytics {
    static AnalyticsService& Service();
};

}  // namespace deepreef
