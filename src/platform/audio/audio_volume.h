// Volumes are gains from 0 (silent) to 1 (as synthesised). Anything else is a caller's mistake:
// it is reported and brought into range so that play goes on.
#pragma once

#include <string_view>

namespace deepreef {

// `volume` clamped to 0..1 (not-a-number becomes 0), with an error line naming `what` (and the
// clip, if given) when it had to change. Allocates nothing when the volume is valid.
float ValidVolume(float volume, std::string_view what, std::string_view clip = {});

}  // namespace deepreef
