/*
 * Renames a file to a free time-stamped name, then moves each companion that exists to that same
 * name plus its own suffix, so that the moved set still matches.
 */
#include "platform/prefs/move_aside.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>

namespace deepreef {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

// Looks at the entry itself without following links, so a symbolic link whose target is gone still
// counts as taken.
bool Occupied(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

fs::path FreeAsideName(const fs::path& file) {
    std::string suffix = ".corrupt-";
    suffix += TimeStamp();
    const fs::path base = WithSuffix(file, suffix);
    fs::path candidate = base;
    for (int n = 1; Occupied(candidate); ++n) {
        std::string counter = "-";
        counter += std::to_string(n);
        // The counter is added to base, not to the last candidate, so a second clash gives "-2"
        // rather than "-1-2".
        candidate = WithSuffix(base, counter);
    }
    return candidate;
}

}  // namespace

fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path aside = FreeAsideName(file);
    fs::rename(file, aside, error);
    if (error) return {};
    for (std::string_view suffix : kCompanionSuffixes) {
        const fs::path companion = WithSuffix(file, suffix);
        if (!Occupied(companion)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), error);
        if (error) return {};
    }
    return aside;
}

}  // namespace deepreef
