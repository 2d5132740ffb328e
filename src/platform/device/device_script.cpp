/*
 * Turns script words for the connection and the screen into checked commands, and the state of
 * both into JSON report sections. Each command rule pairs a check on the raw arguments with an
 * action that relies on that check having passed. One orientation table serves the check, the
 * action and the report, so a name accepted in a script is also the name written back. The actions
 * and section writers hold references, so the device and the screen must outlive them.
 */
#include "platform/device/device_script.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/device/device.h"
#include "platform/device/screen.h"
#include "platform/script/script_numbers.h"

namespace deepreef {
namespace {

constexpr std::array<std::pair<std::string_view, ScreenOrientation>, 4> kOrientations{{
    {"portrait", ScreenOrientation::Portrait},
    {"portrait-upside-down", ScreenOrientation::PortraitUpsideDown},
    {"landscape-left", ScreenOrientation::LandscapeLeft},
    {"landscape-right", ScreenOrientation::LandscapeRight},
}};

// The loop binds by reference and the table has static storage, so the returned pointer stays
// valid after the call. The match is exact, case included; null means no such name.
const ScreenOrientation* FindOrientation(std::string_view name) {
    for (const auto& [n, o] : kOrientations) {
        if (n == name) return &o;
    }
    return nullptr;
}

std::string_view OrientationName(ScreenOrientation orientation) {
    for (const auto& [n, o] : kOrientations) {
        if (o == orientation) return n;
    }
    return "unknown";
}

// Reading args[0] needs no size test: ParseCommand checks the argument count before it calls a
// rule's check.
std::string OnOffProblem(const std::vector<std::string>& args) {
    return args[0] == "on" || args[0] == "off" ? std::string()
                                               : "\"" + args[0] + "\" must be on or off";
}

// Wider than any screen a phone or a monitor has, and far inside the int range.
constexpr double kMaxScreenPixels = 16384;

std::string ScreenProblem(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < 2; ++i) {
        double v = 0;
        // The floor test refuses 1280.5 and would also refuse a NaN, which slips past both range
        // comparisons. The range keeps the later cast to int exact.
        if (!ParseNumber(args[i], v) || v < 1 || v > kMaxScreenPixels || v != std::floor(v)) {
            return "\"" + args[i] + "\" is not a screen size in whole pixels (1 to 16384)";
        }
    }
    if (FindOrientation(args[2]) == nullptr) {
        return "unknown orientation \"" + args[2] +
               "\" (portrait, portrait-upside-down, landscape-left, landscape-right)";
    }
    return {};
}

std::string DeviceJson(const DeviceState& device, const ScreenState& screen) {
    // Reachability goes out as its enum number, 0 to 2, but the orientation as its script name.
    return nlohmann::json{{"reachability", static_cast<int>(device.reachability())},
                          {"screen",
                           {{"width", screen.width()},
                            {"height", screen.height()},
                            {"orientation", OrientationName(screen.orientation())}}},
                          {"sleepTimeout", screen.sleepTimeout()}}
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

ScriptCommands DeviceScriptCommands(DeviceState& device) {
    ScriptCommands commands;
    commands.emplace_back("online",
                          ScriptCommandRule{1, 1, OnOffProblem, [&device](const ScriptCommand& c) {
                                                device.SetOnline(c.args[0] == "on");
                                                return std::string();
                                            }});
    commands.emplace_back(
        "screen", ScriptCommandRule{3, 3, ScreenProblem, [](const ScriptCommand& c) {
                                        // ScreenProblem has accepted these arguments, so the
                                        // lookup cannot give the null that would make this
                                        // dereference invalid.
                                        Screen::Resize(static_cast<int>(CheckedNumber(c.args[0])),
                                                       static_cast<int>(CheckedNumber(c.args[1])),
                                                       *FindOrientation(c.args[2]));
                                        return std::string();
                                    }});
    return commands;
}

ReportSections DeviceReportSections(const DeviceState& device, const ScreenState& screen) {
    // Each section reads the state when its writer is called, not when this list is built.
    return {
        {"device", [&device, &screen] { return DeviceJson(device, screen); }},
        {"opened_urls",
         [&device] {
             return nlohmann::json(device.openedUrls())
                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
         }},
    };
}

}  // namespace deepreef
