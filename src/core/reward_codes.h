// The reward codes a screen stores under "RewardedVideoType" before it asks for a rewarded video.
// The video front grants each code's store writes itself; the codes that also call back into a
// screen's controller reach it through the handler that controller set (see service_fronts.h).
#pragma once

namespace deepreef::reward_code {

inline constexpr int FreeCoins = 0;            // +500 coins
inline constexpr int SkipTreasureLevel = 1;    // unlock "MyLevel" + 1, then the level's Next
inline constexpr int DoubleCoins = 2;          // the balance doubled, then the button hidden
inline constexpr int CoinsThenPlay = 3;        // +500 coins, then the menu starts the level
inline constexpr int ExtraTime = 4;            // the level's extra time
inline constexpr int UnlockTreasureLevel = 5;  // unlock "UnlockLevelNumber", then a refresh
inline constexpr int SkipHuntingLevel = 6;     // unlock "ShootingMyLevel" + 1, then Next
inline constexpr int UnlockHuntingLevel = 7;   // unlock "UnlockLevelNumberShooting", a refresh

// Codes run from 0 to Count - 1; any other code grants nothing.
inline constexpr int Count = 8;

}  // namespace deepreef::reward_code
