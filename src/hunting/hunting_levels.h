// The twelve hunting levels: the caption, the kill target written to "TotalFish" and the
// objective shown on the briefing, by level index 0-11. The texts are the game's own, spacing
// and spelling included.
#pragma once

#include <array>
#include <string_view>

namespace deepreef::hunting {

// One row of the level table. The views point at string literals, which live as long as the
// program, so a copied row stays valid.
struct HuntingLevel {
    std::string_view caption;
    // Equals the sum of the creatures the objective names: at index 6, three dolphins, two whales
    // and one shark make 6. The two have to be changed together. MyHeathDemage::Kill takes one off
    // for a death without looking at the species.
    int killTarget;
    std::string_view objective;
};

// Position is the level index, one below the number in the caption: kLevels[0] is "Level : 1".
// MyShootingMannager::kLastLevel (11) has to stay the last index here.
inline constexpr std::array<HuntingLevel, 12> kLevels = {{
    {"Level : 1", 1,
     "This is you First Job to Kill One Big Shark Fallow The Map to Complete a job . "},
    {"Level : 2", 2,
     "In this level your job is to Kill One Whale & One Dolphin to finsih a level."},
    {"Level : 3", 3,
     "In this level your task is to Kill Three Different Types Of Whale to complete a level. "},
    {"Level : 4", 4,
     "In this level your job is to Kill Two Different Types Of Whale ,One Shark & One Dolphin "
     "to Finish a Level. "},
    {"Level : 5", 4,
     "In this level your job is to Kill  One Shark , One Dolphin & Two Different Types Of Whale "
     "to Finish a Level."},
    {"Level : 6", 4,
     "In this level your job is to Kill  One Dolphin ,One Shark  & Two Different Types Of Whale "
     "to Finish a Level."},
    {"Level : 7", 6,
     "In this level your job is to kill Three Dolphin,Two Whale and One Big Shark   to Finish a "
     "Level."},
    {"Level : 8", 4,
     "In this level your job is to Kill  Two Dolphins  & Two Different Types Of Whale to Finish "
     "a Level."},
    {"Level : 9", 5,
     "In this level your job is to Kill  One Dolphin, Two Big Sharks  & Two Different Types Of "
     "Whale to Finish a Level."},
    {"Level : 10", 5,
     "In this level your job is to Kill  One Dolphin, One Big Shark  & Three Different Types Of "
     "Whale to Finish a Level."},
    {"Level : 11", 4,
     "In this level your job is to Kill  One Dolphin, Two Big Sharks  & One Whale to Finish a "
     "Level."},
    {"Level : 12", 8,
     "In this level your job is to Kill  Three Dolphins, Two Big Sharks  & Three Different Types "
     "Of Whale to Finish a Level."},
}};

// The level at index `level`, or nullptr outside 0-11.
[[nodiscard]] inline const HuntingLevel* FindLevel(int level) {
    // The sign is tested before the cast, because a negative index turned into std::size_t would
    // become a huge one. Index 11 gives the last row; -1 and 12 give nullptr.
    return level >= 0 && level < static_cast<int>(kLevels.size())
               ? &kLevels[static_cast<std::size_t>(level)]
               : nullptr;
}

}  // namespace deepreef::hunting
