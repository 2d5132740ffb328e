// Volumes are gains from 0 (silent) to 1 (as synthesised). Anything else is a caller's mistake:
// it is reported and brought into range so that play goes on.
#pragma once

#include <string_view>

namespace deepreef {

// `volume` clamped to 0..1 (not-a-number becomes 0), with an error line naming `what` when it
// had to change.
float ValidVolume(float volume, std::string_view what);

}  // namespace deepreef
