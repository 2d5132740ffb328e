// The tags the route's components look for: the diver's collider carries "Player"; every
// checkpoint and the chest carry "EndPoint", so the one active object with it is the target.
#pragma once

#include <string_view>

namespace deepreef::treasure_hunt {

inline constexpr std::string_view kDiverTag = "Player";
inline constexpr std::string_view kTargetTag = "EndPoint";

}  // namespace deepreef::treasure_hunt
