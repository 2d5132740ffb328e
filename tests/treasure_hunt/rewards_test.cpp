// The treasure-hunt level's rewarded videos: skip level (code 1), double coins (code 2) and extra
// time (code 4) granted into the live controller, and grants that find no live controller.
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Fails the run of `level` by running out of air, with its fail panel and its adverts out.
void FailByAir(TreasureRun& run) {
    run.Play();
    run.controller().FuelValues = 0.00001f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    ASSERT_TRUE(run.Shown(run.controller().GameFailPanel));
}

TEST(TreasureRewards, SkipLevelUnlocksTheNextAndLoadsIt) {
    TreasureRun run({.level = 4});
    run.h.Seconds(2.5);  // the rewarded video has loaded
    FailByAir(run);
    const Ref<CanvasMannager> failed(&run.controller());
    run.WatchRewardedVideo("SkipLevelBtnFunction");
    EXPECT_EQ(run.h.Store("RewardedVideoType"), 1);
    EXPECT_EQ(run.h.Store("locked5"), 2);
    EXPECT_EQ(run.h.Store("MyLevel"), 5);
    run.h.Frames(1);
    EXPECT_EQ(run.h.scene(), "GamePlay");
    EXPECT_FALSE(failed) << "the scene was loaded again";
    EXPECT_TRUE(run.Shown(run.controller().MyLevels[5]));
}

TEST(TreasureRewards, SkippingTheLastLevelReturnsToTheMenu) {
    TreasureRun run({.level = 29});
    run.h.Seconds(2.5);
    FailByAir(run);
    run.DismissAdvert();
    run.ClearCalls();
    run.WatchRewardedVideo("SkipLevelBtnFunction");
    EXPECT_EQ(run.h.Store("locked30"), 2);
    EXPECT_EQ(run.h.Store("MyLevel"), 29);
    EXPECT_EQ(run.Count("Ads_Manager.Show_Video_Admob"), 1u);
    run.h.Frames(1);
    EXPECT_EQ(run.h.scene(), "MainMenu");
}

TEST(TreasureRewards, DoubleCoinsDoublesTheBalanceAndHidesItsButton) {
    TreasureRun run({.level = 0, .more = {{"TotalCoins", 650}}});
    run.h.Seconds(2.5);
    run.Play();
    run.SwimTo(RoutePath(0) + "/Chest");
    run.h.Seconds(3.6);
    ASSERT_TRUE(run.Shown(run.controller().CompletePanel));
    ASSERT_EQ(run.h.Store("TotalCoins"), 750);
    run.WatchRewardedVideo("DoubleYourCoinsBtnFunction");
    EXPECT_EQ(run.h.Store("RewardedVideoType"), 2);
    EXPECT_EQ(run.h.Store("TotalCoins"), 1500);
    EXPECT_FALSE(run.Shown(run.controller().DoubleYourCoinBtn));
    EXPECT_TRUE(run.Shown(run.controller().CompletePanel)) << "the level stays complete";
}

TEST(TreasureRewards, AVideoThatIsNotWatchedToTheEndGrantsNothing) {
    TreasureRun run({.level = 3});
    run.h.Seconds(2.5);
    FailByAir(run);
    run.DismissAdvert();
    run.h.Press("op:CanvasMannager.SkipLevelBtnFunction");
    run.h.Do("video skip");
    run.h.Frames(2);
    EXPECT_EQ(run.h.Store("locked4"), 0);
    EXPECT_EQ(run.h.Store("MyLevel"), 3);
    EXPECT_TRUE(run.Shown(run.controller().GameFailPanel));
}

// The controller's scene is gone (the player went home): the grants that call into it find its
// Instance empty; their store writes still stand.
TEST(TreasureRewards, GrantsAfterTheLevelSceneIsGoneOnlyWriteTheStore) {
    TreasureRun run({.level = 7, .more = {{"TotalCoins", 40}}});
    run.h.Seconds(2.5);
    run.Play();
    run.h.Seconds(1);
    run.controller().HomeBtnFunction();
    run.h.Frames(1);
    ASSERT_EQ(run.h.scene(), "MainMenu");
    EXPECT_FALSE(CanvasMannager::Instance);
    run.DismissAdvert();
    const float minutes = PlayState::minutes;
    const float seconds = PlayState::seconds;
    for (const int code : {4, 2, 1}) {
        run.h.Seconds(2.1);  // the placement has loaded again
        run.DismissAdvert();
        run.h.SetStore("RewardedVideoType", code);
        Ads_Manager::Instance->ShowRewardedVideoAd();
        run.h.Frames(1);
        run.h.Do("video finish");
        run.h.Frames(1);
    }
    EXPECT_EQ(PlayState::minutes, minutes) << "no extra time";
    EXPECT_EQ(PlayState::seconds, seconds);
    EXPECT_EQ(run.h.Store("TotalCoins"), 80);
    EXPECT_EQ(run.h.Store("locked8"), 2);
    EXPECT_EQ(run.h.Store("MyLevel"), 7) << "no next level";
    EXPECT_EQ(run.h.scene(), "MainMenu");
}

}  // namespace
}  // namespace deepreef::testing
