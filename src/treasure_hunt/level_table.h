// The treasure-hunt levels: for each level number its time limit in whole minutes (the countdown
// starts at that many minutes and 30 seconds) and its objective text, shown exactly as written
// here, double and trailing spaces included. Free mode has a text of its own and no time limit.
#pragma once

#include <array>
#include <string_view>

namespace deepreef::treasure_hunt {

struct TreasureLevel {
    int minutes;
    std::string_view objective;
};

inline constexpr int kLevelCount = 30;
inline constexpr int kLastLevel = kLevelCount - 1;
// Seconds on the countdown when a level starts, on top of its minutes.
inline constexpr float kStartSeconds = 30;

inline constexpr std::string_view kFreeModeText = "Enjoy Free Mode ";

extern const std::array<TreasureLevel, kLevelCount> kTreasureLevels;

}  // namespace deepreef::treasure_hunt
