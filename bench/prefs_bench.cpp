/*
 * Times reads, overwrites and persistence of PrefsStore, each on a store that GameSizedKeys and
 * FillStore first fill with 100 integer keys. The filling happens before the timed loop, so only
 * the operation under test is measured. The two persistence cases share ChangeFiveKeysThen, which
 * owns the temporary folder and the store's file, and differ only in the callable they pass to it.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace deepreef {
namespace {

namespace fs = std::filesystem;

// About as many keys as the game keeps: levels of both kinds, shop items, selections.
std::vector<std::string> GameSizedKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 30; ++i) keys.push_back("locked" + std::to_string(i));
    for (int i = 0; i < 12; ++i) keys.push_back("Shootinglocked" + std::to_string(i));
    for (int i = 0; i < 40; ++i) keys.push_back("ShopItem" + std::to_string(i));
    for (const char* key : {"TotalCoins", "FirstTimeAds", "LevelMode", "MyLevel", "ShootingMyLevel",
                            "BikeValue", "BikeNumber", "GunValue", "GunNumber", "RewardedVideoType",
                            "UnlockLevelNumber", "UnlockLevelNumberShooting", "CheckWater",
                            "TankFull", "TotalFish", "Volume", "Sensitivity", "Quality"}) {
        keys.emplace_back(key);
    }
    return keys;
}

void FillStore(PrefsStore& store, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i));
}

void BM_PrefsGetInt(benchmark::State& state) {
    const std::vector<std::string> keys = GameSizedKeys();
    PrefsStore store({});
    FillStore(store, keys);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[next]));
        // Cycles through the keys instead of reading one again and again: with 100 keys, index 99
        // is followed by 0.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsSetIntExistingKey(benchmark::State& state) {
    const std::vector<std::string> keys = GameSizedKeys();
    PrefsStore store({});
    FillStore(store, keys);
    int value = 0;
    // TotalCoins starts at 82, its index after the 30 + 12 + 40 generated keys, and the first
    // write is 1, so each write changes the value.
    for (auto _ : state) store.SetInt("TotalCoins", ++value);
}
BENCHMARK(BM_PrefsSetIntExistingKey);

// Five keys change in a file-backed store of the game's size, then `persist` hands them on.
template <class Persist>
void ChangeFiveKeysThen(benchmark::State& state, const Persist& persist) {
    std::string folder = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so from here on folder names the directory
    // that was really created.
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot create a temporary folder");
        return;
    }
    const std::vector<std::string> keys = GameSizedKeys();
    {
        // The inner scope destroys the store before remove_all deletes the folder its file is in.
        PrefsStore store(fs::path(folder) / "prefs.sqlite");
        FillStore(store, keys);
        // Flushed before the loop, so that the first timed pass does not also pay for writing the
        // 100 initial keys.
        store.Flush();
        const std::array<std::string_view, 5> changed = {"TotalCoins", "CheckWater", "TankFull",
                                                         "TotalFish", "MyLevel"};
        int value = 0;
        for (auto _ : state) {
            // A new number on each pass keeps all five writes real changes; a constant would
            // change nothing after the first pass.
            ++value;
            for (std::string_view key : changed) store.SetInt(key, value);
            persist(store);
        }
    }
    fs::remove_all(folder);
}

// A flush that waits until the keys are in the file (quit, background).
void BM_PrefsFlushFiveChangedKeys(benchmark::State& state) {
    ChangeFiveKeysThen(state, [](PrefsStore& store) { store.Flush(); });
}
BENCHMARK(BM_PrefsFlushFiveChangedKeys);

// What a frame pays for persistence: the end-of-frame hand-over to the store's writer thread.
void BM_PrefsCommitFiveChangedKeysInBackground(benchmark::State& state) {
    ChangeFiveKeysThen(state, [](PrefsStore& store) { store.CommitInBackground(); });
}
BENCHMARK(BM_PrefsCommitFiveChangedKeysInBackground);

}  // namespace
}  // namespace deepreef
