// The game's settings file (content/config/deepreef.json): advert identifiers, outside links,
// service settings. Values are read by dotted key ("links.privacy", "services.video.fillRate").
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace deepreef {

struct ParsedJson;

class Config {
public:
    // Reads the file; a missing or broken file is logged and leaves the settings empty, so every
    // read returns its fallback.
    void Load(const std::filesystem::path& file);
    // Parses settings from text (tests); returns false and logs when the text is not valid.
    [[nodiscard]] bool LoadText(std::string_view json, std::string_view label);

    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] double GetNumber(std::string_view key, double fallback = 0) const;
    [[nodiscard]] bool GetBool(std::string_view key, bool fallback = false) const;
    [[nodiscard]] bool Has(std::string_view key) const {
        return values_.find(key) != values_.end();
    }
    // Overrides one setting (command line, tests).
    void Set(std::string_view key, std::string value);

private:
    bool Load(const ParsedJson& parsed, std::string_view label);

    // Every scalar, by dotted key, as its text (strings unquoted, booleans "true"/"false").
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace deepreef
