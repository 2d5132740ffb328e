/*
 * Picks the data folder from environment variables in order of preference; it only builds a path
 * and neither creates the folder nor checks that it exists.
 */
#include "platform/prefs/data_dir.h"

#include <cstdlib>
#include <string_view>

namespace deepreef {
namespace {

// Unset and empty variables count the same.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path DefaultDataDir() {
    // Taken as it stands, with no subfolder added, unlike the two fallbacks below.
    if (const std::string_view dir = Env("DEEPREEF_DATA_DIR"); !dir.empty()) return dir;
    if (const std::string_view xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
        return std::filesystem::path(xdg) / "deepreef";
    }
    if (const std::string_view home = Env("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "deepreef";
    }
    return {};
}

}  // namespace deepreef
