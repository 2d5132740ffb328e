/*
 * Builds the read-out by cutting the format at its first placeholder and writing head, digits and
 * tail into the caller's string. The format must not be a view of that same string, because the
 * first assign overwrites it before the tail is read.
 */
#include "treasure_hunt/distance_label.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace deepreef::treasure_hunt {

bool IsDistanceFormat(std::string_view format) {
    return format.find(kDistancePlaceholder) != std::string_view::npos;
}

void WriteDistanceLabel(std::string& label, std::string_view format, float distance) {
    const std::size_t at = format.find(kDistancePlaceholder);
    if (at == std::string_view::npos) {
        label.assign(format);
        return;
    }
    // Distances in a scene are far inside this range; the clamp keeps the conversion defined.
    const float clamped = std::isfinite(distance) ? std::clamp(distance, 0.0f, 1e9f) : 0.0f;
    const auto units = static_cast<long long>(std::floor(clamped));
    // Ten digits are the most the clamp allows, so the conversion fits and its error code needs no
    // check. With "{distance} m", 25.7 gives an empty head, "25" and " m".
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, units);
    label.assign(format.substr(0, at));
    label.append(digits, written.ptr);
    label.append(format.substr(at + kDistancePlaceholder.size()));
}

}  // namespace deepreef::treasure_hunt
