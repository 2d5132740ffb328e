// The store as the running game sees it: absent keys read 0, writes are seen at once, survive a
// scene load and a restart of the process.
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
    ProgressStore::SetInt("TotalCoins", -2147483600);
    ProgressStore::AddInt("TotalCoins", -500);
    EXPECT_EQ(ProgressStore::GetInt("TotalCoins"), -2147483647 - 1);
}

}  // namespace
}  // namespace deepreef::testing
