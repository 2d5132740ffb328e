// Whole treasure-hunt runs: a level played from Play to the complete panel by swimming its
// route, and the ways out of a level (next, restart, home) with what outlives the scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Follows coins, unlock keys, play flags and the complete panel through one level. Everything up
// to the fade-in happens in a single scene, so a reference to the controller can be kept.
TEST(TreasureLevelRun, LevelFiveFromPlayToTheCompletePanel) {
    TreasureRun run({.level = 5, .diver = 2, .more = {{"TotalCoins", 1000}}});
    run.Play();
    run.h.Seconds(2);
    for (int k = 1; k <= 4; ++k) {
        run.SwimTo(RoutePath(5) + "/Potion" + std::to_string(k));
        EXPECT_EQ(run.h.Store("TotalCoins"), 1000 + 50 * k) << "potion " << k;
    }
    // Play must still be running here, otherwise the false flags checked after the chest would
    // prove nothing about the chest.
    ASSERT_TRUE(PlayState::GameStart);
    run.SwimTo(RoutePath(5) + "/Chest");
    // 1000 to start, four potions at 50 each make 1200, and the chest adds the last 100.
    EXPECT_EQ(run.h.Store("TotalCoins"), 1300);
    EXPECT_EQ(run.h.Store("locked6"), 2);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(PlayState::Timmer);
    const std::string frozen = run.Clock();
    CanvasMannager& c = run.controller();
    // The two waits bracket the delay: no panel and no event 3.3 seconds after the chest, both
    // present by 3.6.
    run.h.Seconds(3.3);
    EXPECT_EQ(run.Clock(), frozen) << "the clock stopped at the chest";
    EXPECT_FALSE(run.Shown(c.CompletePanel));
    EXPECT_FALSE(run.HasEvent("CompleteSimpleLevels=5"));
    run.h.Seconds(0.3);
    EXPECT_TRUE(run.Shown(c.CompletePanel));
    EXPECT_TRUE(run.Flag("GameCompletePannel"));
    EXPECT_FALSE(run.Flag("GamePlayPannel"));
    EXPECT_TRUE(run.HasEvent("CompleteSimpleLevels=5"));
    EXPECT_EQ(run.h.Store("TotalCoins"), 1300) << "the complete panel pays nothing";
    EXPECT_EQ(run.Count("Ads_Manager.Show_Video_Admob"), 1u);
    // Finishing level 5 writes locked6 alone; the key after it must stay untouched.
    EXPECT_EQ(run.h.Store("locked7"), 0);
}

// Level 29 is the last, so starting at 28 covers both outcomes of Next: one more level, then the
// menu.
TEST(TreasureLevelRun, NextWalksTheLevelsAndLeavesAfterTheLast) {
    TreasureRun run({.level = 28});
    run.controller().NextBtnFunction();
    run.h.Frames(1);
    EXPECT_EQ(run.h.scene(), "GamePlay");
    EXPECT_EQ(run.h.Store("MyLevel"), 29);
    // The controller is fetched again after each load, since the one from the previous scene went
    // with it.
    EXPECT_TRUE(run.Shown(run.controller().MyLevels[29]));
    EXPECT_EQ(PlayState::minutes, 15);

    // Drops what the first press recorded, so the single video counted below belongs to the second
    // press.
    run.ClearCalls();
    run.controller().NextBtnFunction();
    EXPECT_EQ(run.Count("Ads_Manager.Show_Video_Admob"), 1u);
    run.h.Frames(1);
    EXPECT_EQ(run.h.scene(), "MainMenu");
    // The last Next must not store 30, a level that does not follow.
    EXPECT_EQ(run.h.Store("MyLevel"), 29);
}

TEST(TreasureLevelRun, NextIgnoresTheModeAndRestartKeepsTheLevel) {
    TreasureRun run({.mode = 0, .level = 11});
    run.controller().NextBtnFunction();
    run.h.Frames(1);
    EXPECT_EQ(run.h.Store("MyLevel"), 12);
    EXPECT_EQ(run.h.TextOf("Canvas/Information/Card/Objective"), "Enjoy Free Mode ");
    // The mode is changed in the store before the restart, so the reloaded scene comes up as a
    // level run and has to show level 12.
    run.h.SetStore("LevelMode", 1);
    run.controller().RestartBtnFunction();
    // Checked before any frame runs, while the old scene and its loading panel still exist.
    EXPECT_TRUE(run.Shown(run.controller().LoadingPannel));
    run.h.Frames(1);
    EXPECT_EQ(run.h.scene(), "GamePlay");
    EXPECT_TRUE(run.Shown(run.controller().MyLevels[12]));
}

TEST(TreasureLevelRun, HomeShowsAVideoAndLeavesThePlayStateAsItWas) {
    TreasureRun run({.level = 9});
    run.Play();
    run.h.Seconds(5);
    run.ClearCalls();
    run.controller().HomeBtnFunction();
    EXPECT_TRUE(run.Shown(run.controller().LoadingPannel));
    EXPECT_EQ(run.Count("Ads_Manager.Show_Video_Admob"), 1u);
    run.h.Frames(1);  // the level's last frame; the menu loads at its end
    EXPECT_EQ(run.h.scene(), "MainMenu");
    EXPECT_FALSE(CanvasMannager::Instance);
    // Sampled once the menu is up. Timmer stays true, yet two seconds later the values must be
    // identical: the flag alone does not move the clock.
    const float minutes = PlayState::minutes;
    const float seconds = PlayState::seconds;
    const float miliSec = PlayState::miliSec;
    run.h.Seconds(2);
    EXPECT_TRUE(PlayState::Timmer);
    EXPECT_TRUE(PlayState::GameStart) << "nothing in the menu clears it";
    EXPECT_EQ(PlayState::minutes, minutes);
    EXPECT_EQ(PlayState::seconds, seconds);
    EXPECT_EQ(PlayState::miliSec, miliSec);
}

// A level scene starting while the countdown was left running stops it until Play, which starts
// the level's own time afresh.
TEST(TreasureLevelRun, ALevelLoadedWithTheClockLeftRunningStartsItsOwnCountdown) {
    TreasureRun run({.level = 9});
    run.Play();
    run.h.Seconds(2.5);
    run.controller().RestartBtnFunction();
    // The first frame ends with the scene load, the second lets the new scene start and reset the
    // play state.
    run.h.Frames(2);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_EQ(PlayState::minutes, 16);
    EXPECT_EQ(PlayState::seconds, 30);
    EXPECT_EQ(PlayState::miliSec, 0);
    run.h.Seconds(2);
    EXPECT_EQ(PlayState::seconds, 30) << "stopped until Play";
    run.Play();
    EXPECT_TRUE(PlayState::Timmer);
    // From 16:30 with miliSec at 0, the first counted frame already borrows a second, hence 16:29.
    // A leftover fraction from the earlier 2.5 seconds would shift that moment.
    EXPECT_EQ(run.Clock(), "16:29") << "no part of the old second is carried over";
}

}  // namespace
}  // namespace deepreef::testing
