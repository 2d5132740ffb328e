// The play HUD's distance read-out: a format from the content with "{distance}" where the whole
// units to the target go ("{distance} m" reads "25 m"). It is set every frame, so it is written
// into the label's own string, whose storage is reused once it has grown to fit.
#pragma once

#include <string>
#include <string_view>

namespace deepreef::treasure_hunt {

inline constexpr std::string_view kDistancePlaceholder = "{distance}";

// Whether `format` has the placeholder.
bool IsDistanceFormat(std::string_view format);

// label := format with its first placeholder replaced by `distance` rounded down to whole units
// (within 0..10^9; a distance that is not a finite number reads 0); a format without one is
// written as it is.
void WriteDistanceLabel(std::string& label, std::string_view format, float distance);

}  // namespace deepreef::treasure_hunt
