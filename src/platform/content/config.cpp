/*
 * Turns a parsed JSON tree into a flat map from dotted key to text and answers typed reads from
 * it. Both public loaders end in the private Load, which rejects faulty trees before Flatten fills
 * the map. Numbers and booleans are converted back from text on each read, so values from a file
 * and values given to Set follow the same path.
 */
#include "platform/content/config.h"

#include <nlohmann/json.hpp>

#include "platform/content/content_file_cache.h"
#include "platform/log/log.h"
#include "platform/math/decimal_text.h"

namespace deepreef {
namespace {

// Settings nest a few levels; a file nesting deeper than this is refused rather than walked.
constexpr int kMaxSettingsDepth = 32;

// False when the settings nest deeper than kMaxSettingsDepth.
bool Flatten(const nlohmann::json& j, const std::string& prefix,
             std::map<std::string, std::string, std::less<>>& out, int depth = 1) {
    // The root object is level 1. Scalars are not counted, so a value directly inside level 32 is
    // still accepted.
    if (j.is_structured() && depth > kMaxSettingsDepth) return false;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Names and list indexes join with dots: the name in the first entry of a "placements"
            // list under "video" becomes "video.placements.0.name".
            if (!Flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out,
                         depth + 1)) {
                return false;
            }
        }
    } else if (j.is_string()) {
        out[prefix] = j.get<std::string>();
    } else if (j.is_boolean()) {
        out[prefix] = j.get<bool>() ? "true" : "false";
    } else if (j.is_number()) {
        out[prefix] = j.dump();
    } else if (j.is_array()) {
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!Flatten(j[i], prefix + "." + std::to_string(i), out, depth + 1)) return false;
        }
    }
    // A JSON null matches no branch and stores nothing, so reading that key gives the fallback.
    return true;
}

}  // namespace

void Config::Load(const std::filesystem::path& file) {
    const std::shared_ptr<const ParsedJson> parsed = ParseContentFile(file);
    if (parsed == nullptr) {
        Log::Error("config: cannot read " + file.string() + "; using built-in defaults");
        return;
    }
    // A broken file is logged there and leaves the settings empty, as a missing one does.
    static_cast<void>(Load(*parsed, file.string()));
}

bool Config::LoadText(std::string_view json, std::string_view label) {
    return Load(ParseJsonText(json), label);
}

bool Config::Load(const ParsedJson& parsed, std::string_view label) {
    if (!parsed.fault.empty()) {
        Log::Error(std::string(label) + ": " + parsed.fault + "; using built-in defaults");
        return false;
    }
    if (parsed.tree == nullptr || !parsed.tree->is_object()) {
        Log::Error(std::string(label) +
                   ": not a valid settings file (a JSON object); using built-in defaults");
        return false;
    }
    // A successful load replaces everything, including values from Set, so overrides have to be
    // applied after loading.
    values_.clear();
    if (!Flatten(*parsed.tree, "", values_)) {
        // Flatten may have stored some values before it met the deep one; none of them are kept.
        values_.clear();
        Log::Error(std::string(label) + ": settings nest deeper than " +
                   std::to_string(kMaxSettingsDepth) + " levels; using built-in defaults");
        return false;
    }
    return true;
}

std::string Config::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(fallback);
}

double Config::GetNumber(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    // A missing key is normal and is not logged; only text that is present but does not parse is
    // reported.
    if (it == values_.end()) return fallback;
    double value = fallback;
    const std::string& s = it->second;
    if (!ParseDecimal(s, value)) {
        Log::Error("config: \"" + std::string(key) + "\" is \"" + s + "\", not a number; using " +
                   std::to_string(fallback));
        return fallback;
    }
    return value;
}

bool Config::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Only these exact spellings count, so "1" or "True" is logged and gives the fallback.
    if (it->second == "true") return true;
    if (it->second == "false") return false;
    Log::Error("config: \"" + std::string(key) + "\" is \"" + it->second + "\", not true or false");
    return fallback;
}

void Config::Set(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
}

}  // namespace deepreef
