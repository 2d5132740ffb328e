/*
 * Reads and writes the game's integer keys through the current runtime's preferences store,
 * checking reads of a few keys against a table of ranges. Writes go through unchecked, so the
 * limits are applied when a value is read back. AddInt is built from the other two calls and so
 * starts from the checked value.
 */
#include "core/progress_store.h"

#include <cstdint>
#include <limits>

#include "platform/handles/runtime_context.h"
#include "platform/prefs/prefs_store.h"

namespace deepreef {

// Level 7 gives "locked7".
std::string TreasureLevelKey(int level) {
    return std::string(keys::TreasureLevelPrefix) + std::to_string(level);
}

std::string HuntingLevelKey(int level) {
    return std::string(keys::HuntingLevelPrefix) + std::to_string(level);
}

namespace {

// Both ends are inclusive, which is why the count-based limits below subtract 1.
struct StoredRange {
    std::string_view key;
    int lo;
    int hi;
};

// A selection key whose count changes follows its constant here; a key left out of this table is
// read without a check.
constexpr StoredRange kStoredRanges[] = {
    {keys::TotalCoins, 0, std::numeric_limits<int>::max()},
    {keys::MyLevel, 0, kTreasureLevelCount - 1},
    {keys::ShootingMyLevel, 0, kHuntingLevelCount - 1},
    {keys::BikeNumber, 0, kCharacterCount - 1},
    {keys::GunValue, 0, kShopWeaponCount - 1},
};

// Every out-of-range value stands for the key's absent value.
constexpr int kOutOfRangeReadsAs = 0;

}  // namespace

int ProgressStore::GetInt(std::string_view key) {
    const PrefsStore& store = Current<PrefsStore>();
    for (const StoredRange& range : kStoredRanges) {
        if (range.key == key)
            return store.GetIntInRange(key, range.lo, range.hi, kOutOfRangeReadsAs);
    }
    return store.GetInt(key);
}

void ProgressStore::SetInt(std::string_view key, int value) {
    Current<PrefsStore>().SetInt(key, value);
}

void ProgressStore::AddInt(std::string_view key, int amount) {
    // The sum is taken in 64 bits because a 32-bit one could overflow before the clamp. A balance
    // of 2147483600 plus 500 gives 2147484100, which is stored as 2147483647.
    const std::int64_t sum = std::int64_t{GetInt(key)} + amount;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    SetInt(key, static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum)));
}

}  // namespace deepreef
