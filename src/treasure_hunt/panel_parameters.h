// The boolean parameters of the level screen's animator, one per panel (the names the content
// declares), and the air-bar animator's low-air warning.
#pragma once

#include <string_view>

namespace deepreef::treasure_hunt::panel {

inline constexpr std::string_view Information = "InformationPannel";
inline constexpr std::string_view GamePlay = "GamePlayPannel";
inline constexpr std::string_view GameFail = "GameFailPannel";
inline constexpr std::string_view GameComplete = "GameCompletePannel";
inline constexpr std::string_view Pause = "PausePannel";

inline constexpr std::string_view LowAir = "Low";

}  // namespace deepreef::treasure_hunt::panel
