/*
 * Checks settings text against a table of known keys and returns one message per fault, or an
 * empty list when there is nothing to report. The text is parsed first, and a parse fault or a
 * root that is not an object ends the check with a single message. Otherwise Walk visits each
 * leaf, builds its dotted key, looks it up with Find and lets Problem judge the value. Only
 * settings present in the text are examined, so a missing one is not a fault.
 */
#include "platform/content/config_check.h"

#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/content/json_tree.h"

namespace deepreef {
namespace {

using nlohmann::json;

enum class Kind { Text, Link, Bool, Number, Integer };

// A known setting; "*" in a key stands for a list index.
struct Setting {
    std::string_view key;
    Kind kind;
    // Inclusive limits, read only for Number and Integer. An entry of those kinds that leaves them
    // out would accept nothing but 0.
    double low = 0;
    double high = 0;
};

// As an upper limit this means there is none; Range then words the message as "or more".
constexpr double kAny = 1e300;

// A key that is not listed here is reported as unknown, so a new setting needs an entry as well as
// the code that reads it.
constexpr std::array kSettings = {
    Setting{"links.gameOne", Kind::Link},
    Setting{"links.gameTwo", Kind::Link},
    Setting{"links.developer", Kind::Link},
    Setting{"links.privacy", Kind::Link},
    Setting{"device.reachability", Kind::Integer, 0, 2},
    Setting{"services.video.gameId", Kind::Text},
    Setting{"services.video.testMode", Kind::Bool},
    Setting{"services.video.supported", Kind::Bool},
    Setting{"services.video.fillRate", Kind::Number, 0, 1},
    Setting{"services.video.loadDelay", Kind::Number, 0, kAny},
    Setting{"services.video.initError", Kind::Text},
    Setting{"services.video.placements.*.name", Kind::Text},
    Setting{"services.video.placements.*.content", Kind::Text},
    Setting{"services.video.placements.*.skippable", Kind::Bool},
    Setting{"services.video.placements.*.countdown", Kind::Number, 0, kAny},
    Setting{"services.networkA.bannerUnit", Kind::Text},
    Setting{"services.networkA.interstitialUnit", Kind::Text},
    Setting{"services.networkA.testBannerUnit", Kind::Text},
    Setting{"services.networkA.testInterstitialUnit", Kind::Text},
    Setting{"services.networkA.testMode", Kind::Bool},
    Setting{"services.networkA.fillRate", Kind::Number, 0, 1},
    Setting{"services.networkA.loadDelay", Kind::Number, 0, kAny},
    Setting{"services.networkA.requestError", Kind::Text},
    Setting{"services.networkB.bannerPlacement", Kind::Text},
    Setting{"services.networkB.interstitialPlacement", Kind::Text},
    Setting{"services.networkB.fillRate", Kind::Number, 0, 1},
    Setting{"services.networkB.loadDelay", Kind::Number, 0, kAny},
    Setting{"services.analytics.enabled", Kind::Bool},
};

// `key` matches `pattern` when they agree part by part, "*" standing for any number.
bool Matches(std::string_view pattern, std::string_view key) {
    while (true) {
        const std::size_t p = pattern.find('.');
        const std::size_t k = key.find('.');
        // When no dot is left, find returns npos and substr takes the whole remainder, so the last
        // part needs no special case.
        const std::string_view patternPart = pattern.substr(0, p);
        const std::string_view keyPart = key.substr(0, k);
        const bool index =
            !keyPart.empty() && keyPart.find_first_not_of("0123456789") == std::string_view::npos;
        // "services.video.placements.*.name" matches "services.video.placements.0.name" but not
        // "services.video.placements.first.name", because "*" accepts digits only.
        if (patternPart != keyPart && !(patternPart == "*" && index)) return false;
        // Both must run out of parts together; otherwise a key that is merely the beginning of a
        // pattern, or longer than it, would match.
        if (p == std::string_view::npos || k == std::string_view::npos) {
            return p == std::string_view::npos && k == std::string_view::npos;
        }
        pattern.remove_prefix(p + 1);
        key.remove_prefix(k + 1);
    }
}

const Setting* Find(std::string_view key) {
    for (const Setting& setting : kSettings) {
        if (Matches(setting.key, key)) return &setting;
    }
    return nullptr;
}

std::string Range(const Setting& s) {
    auto number = [](double v) {
        // The JSON writer gives short number text, and a trailing ".0" is dropped, so limits of 0
        // and 1 read "from 0 to 1".
        std::string text = json(v).dump();
        return text.ends_with(".0") ? text.substr(0, text.size() - 2) : text;
    };
    if (s.high >= kAny) return number(s.low) + " or more";
    return "from " + number(s.low) + " to " + number(s.high);
}

// What is wrong with `value` for `setting`; empty when nothing is.
std::string Problem(const Setting& setting, const json& value) {
    switch (setting.kind) {
        case Kind::Text:
            return value.is_string() ? "" : "must be text";
        case Kind::Link: {
            if (!value.is_string()) return "must be a web address (text)";
            const std::string link = value.get<std::string>();
            // An empty link is accepted. Otherwise only the scheme is checked, not the rest of the
            // address.
            if (link.empty() || link.starts_with("https://") || link.starts_with("http://")) {
                return "";
            }
            return "must start with http:// or https://";
        }
        case Kind::Bool:
            return value.is_boolean() ? "" : "must be true or false";
        case Kind::Integer:
        case Kind::Number: {
            if (!value.is_number()) return "must be a number";
            // This looks at how the number is written: 1.0 is stored as floating point and is
            // refused here, although its value is whole.
            if (setting.kind == Kind::Integer && !value.is_number_integer()) {
                return "must be a whole number";
            }
            const double v = value.get<double>();
            // NaN would pass both comparisons, hence the separate finite test. A fill rate of 1.5
            // yields "must be from 0 to 1, not 1.5".
            if (!std::isfinite(v) || v < setting.low || v > setting.high) {
                return "must be " + Range(setting) + ", not " + value.dump();
            }
            return "";
        }
    }
    return "";
}

void Walk(const json& node, const std::string& key, std::string_view label,
          std::vector<std::string>& faults) {
    if (node.is_object() || node.is_array()) {
        std::size_t index = 0;
        for (auto it = node.begin(); it != node.end(); ++it, ++index) {
            // The iterator has a key only for objects, so list entries are named by the running
            // index. The resulting keys have the same form as those Config stores.
            const std::string part = node.is_object() ? it.key() : std::to_string(index);
            Walk(it.value(), key.empty() ? part : key + "." + part, label, faults);
        }
        return;
    }
    // Every leaf gets here, null included, so a null for a known setting is reported as the wrong
    // kind. An object placed where a single value belongs shows up through its inner keys, which
    // are unknown.
    const Setting* setting = Find(key);
    if (setting == nullptr) {
        faults.push_back(std::string(label) + ": " + key + ": not a setting the game knows");
        return;
    }
    if (std::string problem = Problem(*setting, node); !problem.empty()) {
        faults.push_back(std::string(label) + ": " + key + ": " + problem);
    }
}

}  // namespace

std::vector<std::string> CheckConfigText(std::string_view text, std::string_view label) {
    // Checked and built in one pass, as the settings themselves are loaded.
    const ParsedJson parsed = ParseJsonText(text);
    if (!parsed.fault.empty()) return {std::string(label) + ": " + parsed.fault};
    if (parsed.tree == nullptr || !parsed.tree->is_object()) {
        return {std::string(label) + ": the settings are one JSON object"};
    }
    std::vector<std::string> faults;
    // Collects all faults in one run instead of stopping at the first.
    Walk(*parsed.tree, "", label, faults);
    return faults;
}

}  // namespace deepreef
