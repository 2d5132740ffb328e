// The settings file's own check, for check-content: its syntax, that every setting is one the
// game knows, of the right kind and within its range. At run time a wrong setting falls back to
// its default; this finds it before a player does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace deepreef {

// One line per fault, "<label>: <dotted key>: what is wrong"; none when the settings are sound.
[[nodiscard]] std::vector<std::string> CheckConfigText(std::string_view json,
                                                       std::string_view label);

}  // namespace deepreef
