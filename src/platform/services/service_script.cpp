/*
 * Turns script words into calls on the services and renders the services' state as JSON for the
 * run report. Each verb gets one table of words and functions, which both its argument check and
 * its run step search, so a word the first accepts is found by the second. An action that returns
 * false ends up as a warning carrying the script line. Commands and sections keep references to
 * the services, and one section also to the clock, so those objects have to outlive them.
 */
#include "platform/services/service_script.h"

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/loop/time.h"
#include "platform/services/services.h"

namespace deepreef {
namespace {

// One word of a command and what it does; false when it found nothing to act on.
struct Action {
    // A view, not a copy: the tables are copied into closures that run much later, so the word has
    // to be a string literal or text that lives as long.
    std::string_view word;
    std::function<bool(Services&)> run;
};

std::string Choices(const std::vector<Action>& actions) {
    std::string text;
    for (const Action& a : actions) text += (text.empty() ? "" : "|") + std::string(a.word);
    return text;
}

// Both the check and the run step match on this text, so the arguments {"fill", "on"} become "fill
// on" and meet the two-word entry of the table.
std::string Joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

// A command whose arguments, joined by spaces, name one of its actions.
std::pair<std::string, ScriptCommandRule> Actions(Services& services, const std::string& verb,
                                                  std::size_t maxArgs,
                                                  std::vector<Action> actions) {
    ScriptCommandRule command;
    command.minArgs = 1;
    // Has to cover the longest word of the table counted in arguments: "fill on" needs 2, "finish"
    // needs 1.
    command.maxArgs = maxArgs;
    // An empty result accepts the arguments. For the verb video with the argument stop, the text
    // is: video takes finish|skip|fail, not "stop".
    command.check = [actions, verb](const std::vector<std::string>& args) {
        const std::string text = Joined(args);
        for (const Action& a : actions) {
            if (a.word == text) return std::string();
        }
        return verb + " takes " + Choices(actions) + ", not \"" + text + "\"";
    };
    command.run = [actions, verb, &services](const ScriptCommand& c) {
        const std::string text = Joined(c.args);
        for (const Action& a : actions) {
            // The word is compared first, so the short circuit keeps the other actions of the
            // table from running.
            if (a.word == text && !a.run(services)) {
                Log::Warning("script:" + std::to_string(c.line) + ": " + verb + " " + text +
                             " finds nothing to act on");
            }
        }
        return std::string();
    };
    return {verb, std::move(command)};
}

nlohmann::json AdvertScreenJson(Services& services, const Clock& clock) {
    // Indexed by the integer value of the advert source, so the order here must match that
    // enumeration, and a new source needs a name here or the index runs past the end.
    static constexpr const char* kSources[] = {"video", "networkA", "networkB"};
    nlohmann::json j;
    if (const AdvertOnScreen* a = services.screen().current()) {
        j["advert"] = {{"source", kSources[static_cast<int>(a->source)]},
                       {"placement", a->placement},
                       {"shownAt", a->shownAt},
                       {"skippable", a->skippable},
                       {"countdownLeft", services.screen().CountdownLeft(clock.time())}};
    } else {
        // An explicit null keeps the key in the report when no advert is on screen.
        j["advert"] = nullptr;
    }
    std::vector<BannerOnScreen> banners;
    services.VisibleBanners(banners);
    // Set before the loop so that a run without visible banners reports an empty array.
    j["banners"] = nlohmann::json::array();
    for (const BannerOnScreen& b : banners) {
        j["banners"].push_back({{"network", kSources[static_cast<int>(b.network)]},
                                {"anchor", static_cast<int>(b.anchor)},
                                {"yOffset", b.yOffset},
                                {"width", b.width},
                                {"height", b.height}});
    }
    return j;
}

}  // namespace

ScriptCommands ServiceScriptCommands(Services& services) {
    auto endVideo = [](ShowResult r) {
        // The result is captured by value because the outer call has long returned when the script
        // runs the action.
        return [r](Services& s) { return s.simulatedVideo().EndAdvert(static_cast<int>(r)); };
    };
    ScriptCommands commands;
    commands.push_back(Actions(services, "video", 1,
                               {{"finish", endVideo(ShowResult::Finished)},
                                {"skip", endVideo(ShowResult::Skipped)},
                                {"fail", endVideo(ShowResult::Failed)}}));
    commands.push_back(Actions(services, "ads", 2,
                               {{"fill on",
                                 [](Services& s) {
                                     // Setting the fill always has an effect, so both actions
                                     // return true and never cause the warning.
                                     s.ForceFill(true);
                                     return true;
                                 }},
                                {"fill off", [](Services& s) {
                                     s.ForceFill(false);
                                     return true;
                                 }}}));
    commands.push_back(
        Actions(services, "advert", 1,
                {{"close", [](Services& s) { return s.screen().Touch(AdvertTouch::Close); }},
                 {"skip", [](Services& s) { return s.screen().Touch(AdvertTouch::Skip); }},
                 {"tap", [](Services& s) { return s.screen().Touch(AdvertTouch::Advert); }}}));
    commands.push_back(Actions(
        services, "net-a", 2,
        {{"loaded", [](Services& s) { return s.simulatedNetworkA().CompletePendingLoads() > 0; }},
         {"close", [](Services& s) { return s.simulatedNetworkA().CloseInterstitial(); }},
         {"leave", [](Services& s) { return s.simulatedNetworkA().LeaveThroughInterstitial(); }},
         {"banner-leave smart",
          [](Services& s) {
              return s.simulatedNetworkA().LeaveThroughBanner(NetworkABannerSize::SmartBanner);
          }},
         {"banner-leave rectangle", [](Services& s) {
              return s.simulatedNetworkA().LeaveThroughBanner(NetworkABannerSize::MediumRectangle);
          }}}));
    commands.push_back(Actions(
        services, "net-b", 1,
        {{"loaded", [](Services& s) { return s.simulatedNetworkB().CompletePendingLoads() > 0; }},
         {"close", [](Services& s) { return s.simulatedNetworkB().CloseInterstitial(); }},
         {"click", [](Services& s) { return s.simulatedNetworkB().ClickInterstitial(); }},
         {"destroyed",
          [](Services& s) { return s.simulatedNetworkB().DestroyInterstitialScreen(); }},
         {"banner-click", [](Services& s) { return s.simulatedNetworkB().ClickBanner(); }}}));

    return commands;
}

ReportSections ServiceReportSections(Services& services, const Clock& clock) {
    return {
        {"analytics", [&services] { return services.simulatedAnalytics().EventsJson(); }},
        {"service_calls",
         [&services] {
             nlohmann::json list = nlohmann::json::array();
             // The snapshot is a copy, so calls recorded by another thread during the loop do not
             // disturb it.
             for (const ServiceCall& c : services.calls().Snapshot()) {
                 list.push_back({{"time", c.time}, {"call", c.text}});
             }
             // Compact output; the replace handler substitutes bytes that are not valid UTF-8,
             // where the default handler would throw and lose the section.
             return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
         }},
        {"advert_screen",
         [&services, &clock] {
             return AdvertScreenJson(services, clock)
                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
         }},
    };
}

}  // namespace deepreef
