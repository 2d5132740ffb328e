// The store as the running game sees it: absent keys read 0, writes are seen at once, survive a
// scene load and a restart of the process; the ranged keys never read outside their ranges.
#include <gtest/gtest.h>

#include "core/progress_store.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

TEST(ProgressStoreKeys, LevelKeysAppendTheDecimalIndex) {
    EXPECT_EQ(TreasureLevelKey(0), "locked0");
    EXPECT_EQ(TreasureLevelKey(30), "locked30");
    EXPECT_EQ(HuntingLevelKey(11), "Shootinglocked11");
    EXPECT_TRUE(IsLevelUnlocked(2));
    for (int v : {0, 1, 3, -2}) EXPECT_FALSE(IsLevelUnlocked(v)) << v;
}

TEST(ProgressStore, KeepsWritesAcrossAFrameASceneLoadAndARestart) {
    TempDir dir("store");
    {
        Harness h({.scene = "MainMenu", .dataDir = dir.path()});
        EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 0);
        ProgressStore::SetInt("TotalCoins", 750);
        EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 750) << "seen in the same frame";
        World::LoadScene("GamePlay");
        h.Frames(1);
        EXPECT_EQ(h.scene(), "GamePlay");
        EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 750);
        ProgressStore::SetInt("locked1", 2);
        h.Frames(1);             // handed to the store's writer at the end of the frame
        h.rt().prefs().Flush();  // and in the file once the writer is done
        PrefsStore reader(dir.path() / "prefs.sqlite");
        EXPECT_EQ(reader.GetInt("locked1"), 2);
    }
    Harness again({.scene = "MainMenu", .dataDir = dir.path()});
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 750);
    EXPECT_EQ(ProgressStore::GetInt("locked1"), 2);
}

TEST(ProgressStore, AddingSaturatesAtTheThirtyTwoBitLimits) {
    Harness h;
    ProgressStore::SetInt("TotalCoins", 2147483600);
    ProgressStore::AddInt("TotalCoins", 500);
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), 2147483647);
    // A key without a range shows the lower limit ("TotalCoins" never reads below 0).
    ProgressStore::SetInt("TotalFish", -2147483600);
    ProgressStore::AddInt("TotalFish", -500);
    EXPECT_EQ(ProgressStore::GetInt("TotalFish"), -2147483647 - 1);
}

// The selection keys and the balance read within their ranges; the edges read as stored, a step
// past either edge reads 0, says so once per value, and the store keeps what it holds.
std::size_t LinesContaining(const LogCapture& log, const std::string& text) {
    std::size_t n = 0;
    for (const LogLine& line : log.lines()) n += line.text.find(text) != std::string::npos ? 1 : 0;
    return n;
}

TEST(ProgressStore, ReadsRangedKeysWithinTheirRanges) {
    struct Row {
        const char* key;
        int last;  // the highest sound value
    };
    for (const Row row : {Row{"MyLevel", 29}, Row{"ShootingMyLevel", 11}, Row{"BikeNumber", 11},
                          Row{"GunValue", 5}, Row{"TotalCoins", 2147483647}}) {
        SCOPED_TRACE(row.key);
        Harness h;
        for (const int sound : {0, row.last}) {
            ProgressStore::SetInt(row.key, sound);
            EXPECT_EQ(ProgressStore::GetInt(row.key), sound);
        }
        EXPECT_EQ(LinesContaining(h.log(), row.key), 0u);
        const std::vector<int> damaged = {-1,
                                          row.last == 2147483647 ? -2147483647 - 1 : row.last + 1};
        for (const int bad : damaged) {
            ProgressStore::SetInt(row.key, bad);
            for (int read = 0; read < 3; ++read)
                EXPECT_EQ(ProgressStore::GetInt(row.key), 0) << bad;
            EXPECT_EQ(h.Store(row.key), bad) << "kept";
            EXPECT_EQ(LinesContaining(h.log(),
                                      "\"" + std::string(row.key) + "\" is " + std::to_string(bad)),
                      1u);
        }
    }
    Harness h;
    ProgressStore::SetInt("BikeValue", 40);
    EXPECT_EQ(ProgressStore::GetInt("BikeValue"), 40) << "a key without a range reads as stored";
}

}  // namespace
}  // namespace deepreef::testing
