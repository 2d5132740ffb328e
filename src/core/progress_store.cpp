#include "core/progress_store.h"

#include <cstdint>
#include <limits>

#include "platform/handles/runtime_context.h"
#include "platform/prefs/prefs_store.h"

namespace deepreef {

std::string TreasureLevelKey(int level) {
    return std::string(keys::TreasureLevelPrefix) + std::to_string(level);
}

std::string HuntingLevelKey(int level) {
    return std::string(keys::HuntingLevelPrefix) + std::to_string(level);
}

int ProgressStore::GetInt(std::string_view key) {
    return Current<PrefsStore>().GetInt(key);
}

void ProgressStore::SetInt(std::string_view key, int value) {
    Current<PrefsStore>().SetInt(key, value);
}

void ProgressStore::AddInt(std::string_view key, int amount) {
    const std::int64_t sum = std::int64_t{GetInt(key)} + amount;
    constexpr std::int64_t lo = std::numeric_limits<int>::min();
    constexpr std::int64_t hi = std::numeric_limits<int>::max();
    SetInt(key, static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum)));
}

}  // namespace deepreef
