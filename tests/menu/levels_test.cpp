// Mode choice and the two level lists: lock overlays by the level keys, unlocking by video, level
// choice, and the analytics event and interstitial of every mode choice.
#include <algorithm>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "menu/menu_fixture.h"
#include "platform/scene/world.h"
#include "treasure_hunt/canvas_mannager.h"

namespace deepreef::testing {
namespace {

using Levels = MenuTest;

// "0 1 ... n-1" (empty for 0).
std::string Range(int from, int to) {
    std::vector<std::string> out;
    // `to` is left out: Range(0, 6) gives "0 1 2 3 4 5" and Range(6, 30) ends at 29. The text has
    // the form ActiveEntries returns, so the two compare directly.
    for (int i = from; i < to; ++i) out.push_back(std::to_string(i));
    return Joined(out);
}

TEST_F(Levels, AfterClearingLevelFourLevelsZeroToFiveAreButtonsAndTheRestOverlays) {
    // Level 0 needs no line here because start-up already writes 2 under its key; with keys 1 to 5
    // that makes the six buttons 0 to 5, and entries 6 to 29 keep their overlays.
    for (int n = 1; n <= 5; ++n) h.SetStore(TreasureLevelKey(n), 2);
    PressOp("PlayBtnFunction");
    EXPECT_EQ(ActiveEntries(menu().lvlbtn), Range(0, 6));
    EXPECT_EQ(ActiveEntries(menu().Locked), Range(6, 30));
}

TEST_F(Levels, OnlyTheValueTwoUnlocks) {
    // 1 and 3 lie on either side of 2, so a check such as "not zero" or "at least 2" would show
    // too many buttons. Level 0 is in both results through its start-up value.
    h.SetStore(TreasureLevelKey(1), 1);
    h.SetStore(TreasureLevelKey(2), 3);
    h.SetStore(TreasureLevelKey(3), 2);
    h.SetStore(HuntingLevelKey(1), 1);
    h.SetStore(HuntingLevelKey(2), 2);
    PressOp("PlayBtnFunction");
    EXPECT_EQ(ActiveEntries(menu().lvlbtn), "0 3");
    // The press above does not open the hunting list, so its lock pass is called directly.
    // ActiveEntries reads each object's own active flag, which works while the panel is hidden.
    menu().ShootingLevelLockSystem();
    EXPECT_EQ(ActiveEntries(menu().Shootinglvlbtn), "0 2");
}

TEST_F(Levels, AStoreWithEveryLevelUnlockedShowsEveryButton) {
    for (int n = 0; n < 30; ++n) h.SetStore(TreasureLevelKey(n), 2);
    for (int n = 0; n < 12; ++n) h.SetStore(HuntingLevelKey(n), 2);
    PressOp("PlayBtnFunction");
    PressOp("SelectPlayerBtnFunction");
    PressOp("LevelModeBtn", 2);
    PressOp("SelectGunBtnFunction");
    EXPECT_EQ(ActiveEntries(menu().lvlbtn), Range(0, 30));
    EXPECT_EQ(ActiveEntries(menu().Locked), "");
    EXPECT_EQ(ActiveEntries(menu().Shootinglvlbtn), Range(0, 12));
    EXPECT_EQ(ActiveEntries(menu().ShootingLocked), "");
}

// The menu is gone (a level scene runs): the menu's grants unlock and pay but reach no
// controller, so the level is not started again.
TEST_F(Levels, GrantsAfterTheMenuIsLeftOnlyWriteTheStore) {
    WaitForVideo();
    World::LoadScene("GamePlay");
    h.Frames(1);
    ASSERT_EQ(h.scene(), "GamePlay");
    EXPECT_FALSE(MainMenuMannager::Instance);
    // A Ref turns empty once its object is destroyed, so this one, taken before the videos, must
    // still be set at the end if no grant reloaded the scene.
    const Ref<CanvasMannager> level = CanvasMannager::Instance;
    ASSERT_TRUE(level);
    h.SetStore("UnlockLevelNumber", 12);
    h.SetStore("UnlockLevelNumberShooting", 8);
    // The type is written before each video because the grant picks its reward by it: 5 unlocks
    // the level in UnlockLevelNumber, 7 the one in UnlockLevelNumberShooting. The store began
    // without coins, so the 500 below is the pay of all three grants together.
    for (const int code : {3, 5, 7}) {
        SCOPED_TRACE(code);
        h.Seconds(2.5);  // the placement has loaded again
        h.SetStore("RewardedVideoType", code);
        Ads_Manager::Instance->ShowRewardedVideoAd();
        h.Frames(1);
        ASSERT_TRUE(VideoShowing());
        h.Do("video finish");
        h.Frames(1);
    }
    EXPECT_EQ(h.Store("TotalCoins"), 500);
    EXPECT_EQ(h.Store("locked12"), 2);
    EXPECT_EQ(h.Store("Shootinglocked8"), 2);
    EXPECT_TRUE(level) << "the level scene was loaded again";
}

TEST_F(Levels, ALevelButtonStoresItsLevelAndOpensTheOffer) {
    // PressOp needs an active button, so the level is unlocked first; 29 is the last of the thirty
    // entries.
    h.SetStore(TreasureLevelKey(29), 2);
    ToModeChoice();
    PressOp("LevelModeBtn", 1);
    PressOp("LevelBtnFunction", 29);
    EXPECT_EQ(h.Store("MyLevel"), 29);
    EXPECT_EQ(view.ShownPanels(), "Offer");
    EXPECT_EQ(view.FlagsOn(), "GetFreeCoinsPannel");
}

TEST_F(Levels, EachHuntingLevelButtonStoresItsLevelAndOpensTheOffer) {
    for (int n = 0; n < 12; ++n) h.SetStore(HuntingLevelKey(n), 2);
    ToWeaponShop();
    PressOp("SelectGunBtnFunction");
    PressOp("ShootingLevelBtnFunction", 11);
    EXPECT_EQ(h.Store("ShootingMyLevel"), 11);
    EXPECT_EQ(view.ShownPanels(), "Offer");
    EXPECT_EQ(view.FlagsOn(), "GetFreeCoinsPannel");
}

// `level` is both the index in the list and the number in the store key. It must not be 0: that
// level is unlocked from the start, while the tests expect an overlay before the video and "0 "
// plus the level after it.
struct UnlockCase {
    const char* name;
    bool hunting;
    int level;
};

class UnlockByVideo : public MenuTest, public ::testing::WithParamInterface<UnlockCase> {
public:
    // The list of the case's kind, shown.
    void OpenList() {
        if (GetParam().hunting) {
            ToWeaponShop();
            PressOp("SelectGunBtnFunction");
        } else {
            ToModeChoice();
            PressOp("LevelModeBtn", 1);
        }
        // Both ways in pass a mode choice, which puts an interstitial on screen; with it closed,
        // the rewarded video is the next advert the test deals with.
        CloseInterstitial();
    }
    const std::vector<ObjectRef>& Buttons() {
        return GetParam().hunting ? menu().Shootinglvlbtn : menu().lvlbtn;
    }
    const std::vector<ObjectRef>& Overlays() {
        return GetParam().hunting ? menu().ShootingLocked : menu().Locked;
    }
    std::string Key() {
        return GetParam().hunting ? HuntingLevelKey(GetParam().level)
                                  : TreasureLevelKey(GetParam().level);
    }
    void PressOverlay() {
        PressOp(GetParam().hunting ? "UnLockShootingLevelWatchVideo" : "UnLockLevelWatchVideo",
                GetParam().level);
    }
};

TEST_P(UnlockByVideo, AFinishedVideoSwapsTheOverlayForTheButtonAtOnce) {
    const UnlockCase& c = GetParam();
    WaitForVideo();
    OpenList();
    PressOverlay();
    // The press only notes which level and which type of reward are wanted; the unlock comes with
    // the finished video, so the overlay is still there while it plays.
    EXPECT_EQ(h.Store(c.hunting ? "UnlockLevelNumberShooting" : "UnlockLevelNumber"), c.level);
    EXPECT_EQ(h.Store("RewardedVideoType"), c.hunting ? 7 : 5);
    ASSERT_TRUE(VideoShowing());
    EXPECT_TRUE(IsShown(Overlays()[c.level]));
    h.Do("video finish");  // the grant runs in this frame
    EXPECT_EQ(h.Store(Key()), 2);
    EXPECT_TRUE(IsShown(Buttons()[c.level]));
    EXPECT_FALSE(IsShown(Overlays()[c.level]));
    // For Treasure29 this is "0 29": the level open from the start and the one just unlocked, with
    // no neighbour changed. No panel is reopened in between, so the list has to be refreshed by
    // the grant.
    EXPECT_EQ(ActiveEntries(Buttons()), "0 " + std::to_string(c.level));
}

TEST_P(UnlockByVideo, ASkippedVideoLeavesTheOverlay) {
    const UnlockCase& c = GetParam();
    WaitForVideo();
    OpenList();
    PressOverlay();
    h.Do("video skip");
    EXPECT_EQ(h.Store(Key()), 0);
    EXPECT_TRUE(IsShown(Overlays()[c.level]));
    EXPECT_FALSE(IsShown(Buttons()[c.level]));
}

INSTANTIATE_TEST_SUITE_P(Menu, UnlockByVideo,
                         ::testing::Values(UnlockCase{"Hunting7", true, 7},
                                           UnlockCase{"Hunting11", true, 11},
                                           UnlockCase{"Treasure29", false, 29},
                                           UnlockCase{"Treasure1", false, 1}),
                         [](const auto& info) { return info.param.name; });

struct ModeCase {
    int mode;
    const char* shown;
    const char* flagsOn;
};

class ModeChoice : public MenuTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoice, StoresTheModeOpensItsPanelSendsTheEventThenAsksForAnInterstitial) {
    const ModeCase& c = GetParam();
    ToModeChoice();
    view.ClearCalls();
    menu().LevelModeBtn(c.mode);
    EXPECT_EQ(h.Store("LevelMode"), c.mode);
    EXPECT_EQ(view.ShownPanels(), c.shown);
    EXPECT_EQ(view.FlagsOn(), c.flagsOn);
    const auto calls = view.FrontCalls();
    const auto event =
        std::find(calls.begin(), calls.end(),
                  "MyAnalaytic.CustomEvent(ModeSelect, " + std::to_string(c.mode) + ")");
    const auto ad = std::find(calls.begin(), calls.end(), "MyAdmobAds_Manager.ShowInterstitial");
    ASSERT_NE(event, calls.end());
    // Needed before the order check: a missing advert call would leave `ad` at end(), which lies
    // behind every found event, and the comparison would pass.
    ASSERT_NE(ad, calls.end());
    EXPECT_LT(event, ad);
}

// Modes 5 and -1 open no panel, so the mode choice stays up, yet the number must still be stored,
// the event sent and the interstitial asked for.
INSTANTIATE_TEST_SUITE_P(Menu, ModeChoice,
                         ::testing::Values(ModeCase{0, "Offer", "GetFreeCoinsPannel"},
                                           ModeCase{1, "TreasureLevels", "LevelPannel"},
                                           ModeCase{2, "WeaponShop", "WepeonStorePannel"},
                                           ModeCase{5, "ModeChoice", "ModeLevelPannel"},
                                           ModeCase{-1, "ModeChoice", "ModeLevelPannel"}),
                         [](const auto& info) {
                             // GoogleTest names cannot hold a minus sign, so -1 becomes
                             // "ModeMinus1". Every negative mode gets that same name, so a second
                             // one in the table would clash.
                             return "Mode" + std::string(info.param.mode < 0
                                                             ? "Minus1"
                                                             : std::to_string(info.param.mode));
                         });

}  // namespace
}  // namespace deepreef::testing
