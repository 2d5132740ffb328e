// The progress store: the game's only memory between runs, a set of integer keys in the runtime's
// preferences store. An absent key reads 0. Level keys are a prefix followed by the 0-based level
// index in decimal; a level is unlocked only when its key holds exactly 2. Ownership keys are the
// names of the shop items' objects; an item is owned when its key is non-zero.
#pragma once

#include <string>
#include <string_view>

namespace deepreef {

namespace keys {
inline constexpr std::string_view TotalCoins = "TotalCoins";
inline constexpr std::string_view FirstTimeAds = "FirstTimeAds";
inline constexpr std::string_view LevelMode = "LevelMode";
inline constexpr std::string_view MyLevel = "MyLevel";
inline constexpr std::string_view ShootingMyLevel = "ShootingMyLevel";
inline constexpr std::string_view BikeValue = "BikeValue";
inline constexpr std::string_view BikeNumber = "BikeNumber";
inline constexpr std::string_view GunValue = "GunValue";
inline constexpr std::string_view GunNumber = "GunNumber";
inline constexpr std::string_view RewardedVideoType = "RewardedVideoType";
inline constexpr std::string_view UnlockLevelNumber = "UnlockLevelNumber";
inline constexpr std::string_view UnlockLevelNumberShooting = "UnlockLevelNumberShooting";
inline constexpr std::string_view CheckWater = "CheckWater";
inline constexpr std::string_view TankFull = "TankFull";
inline constexpr std::string_view TotalFish = "TotalFish";
inline constexpr std::string_view TreasureLevelPrefix = "locked";
inline constexpr std::string_view HuntingLevelPrefix = "Shootinglocked";
}  // namespace keys

// How many of each the store's selection keys count: "MyLevel" 0-29, "ShootingMyLevel" 0-11,
// "BikeNumber" 0-11, "GunValue" 0-5.
inline constexpr int kTreasureLevelCount = 30;
inline constexpr int kHuntingLevelCount = 12;
inline constexpr int kCharacterCount = 12;
inline constexpr int kShopWeaponCount = 6;

// The value that marks a level unlocked (and the only value the game writes to a level key).
inline constexpr int kLevelUnlocked = 2;

// "locked" + index and "Shootinglocked" + index, the index in decimal without sign or zeros.
std::string TreasureLevelKey(int level);
std::string HuntingLevelKey(int level);
inline bool IsLevelUnlocked(int storedValue) {
    return storedValue == kLevelUnlocked;
}

// Reads of "TotalCoins" (0 and up), "MyLevel", "ShootingMyLevel", "BikeNumber" and "GunValue"
// are kept in their ranges: a damaged or edited value outside reads as 0 (no coins, the first
// level, diver or weapon) and logs one error, and the store keeps it until the game writes the
// key again. Every other key reads as stored.
struct ProgressStore {
    [[nodiscard]] static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Adds to a balance, saturating at the 32-bit limits instead of wrapping.
    static void AddInt(std::string_view key, int amount);
};

}  // namespace deepreef
