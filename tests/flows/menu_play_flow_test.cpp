// The menu's play flow end to end: from the home panel through the shops, the mode and the level
// to the pre-play offer and the load of the level scene, and back to the menu.
#include <functional>

#include <gtest/gtest.h>

#include "ads/ads_manager.h"
#include "menu/menu_fixture.h"

namespace deepreef::testing {
namespace {

// One complete way through the menu. The three PlayFlow tests run it and differ only in how they
// answer the offer at its end.
struct PlayPath {
    const char* name;
    std::vector<std::string> presses;  // MainMenuMannager operations, from home to the offer
    // The level scene expected to load once the offer is answered.
    const char* scene;
    // Keys and values the store must hold after the level scene has loaded.
    std::vector<std::pair<const char*, int>> stored;
};

// Character 2 and weapon 3 are owned, so the paths choose them.
class PlayFlow : public MenuTest, public ::testing::WithParamInterface<PlayPath> {
public:
    // Runs before each test body. Items are stored as owned under the names of their objects, and
    // 2 is the stored value of an open level, here treasure level 6 and hunting level 9.
    PlayFlow() {
        h.SetStore(menu().BikeArray[2]->name(), 1);
        h.SetStore(menu().MyGuns[3]->name(), 1);
        h.SetStore(TreasureLevelKey(6), 2);
        h.SetStore(HuntingLevelKey(9), 2);
        h.SetStore("MyLevel", 13);      // free mode leaves it as it is
        h.SetStore("FirstTimeAds", 1);  // the first-run interstitial has been shown before
    }
    // Closes an interstitial after each press, so none is left over the offer. A failed ASSERT
    // returns from this helper only, and the test body continues.
    void ToOffer() {
        for (const std::string& op : GetParam().presses) {
            PressOp(op);
            CloseInterstitial();
        }
        ASSERT_EQ(view.ShownPanels(), "Offer");
    }
    // In free mode this also proves that the 13 set in the constructor was not overwritten.
    void ExpectStored() {
        for (const auto& [key, value] : GetParam().stored) EXPECT_EQ(h.Store(key), value) << key;
    }
};

// Declining shows the loading picture and requests the interstitial at once, while the show and
// the scene load wait 3 s.
TEST_P(PlayFlow, DecliningShowsTheLoadingPictureAtOnceAndLoadsAfterTheInterstitial) {
    ToOffer();
    // Forgets the calls made on the way, so the request found below belongs to the decline.
    view.ClearCalls();
    PressOp("LevelBtnNoOrignalFunction");
    const double declined = h.rt().clock().time();
    EXPECT_TRUE(IsShown(menu().LoadingImage));
    EXPECT_EQ(view.FrontCalls("MyFaceBookAdMannager"),
              std::vector<std::string>{"MyFaceBookAdMannager.RequestFacebookInterstitial"});
    // Brackets the 3 s delay: still in the menu at 2.9 s, in the level at 3.1 s.
    h.Seconds(2.9);
    EXPECT_EQ(h.scene(), "MainMenu");
    h.Seconds(0.2);
    EXPECT_EQ(h.scene(), GetParam().scene);
    // Allows one frame at 60 frames per second, since the call can only fall on a frame.
    EXPECT_NEAR(view.TimeOfCall("MyFaceBookAdMannager.ShowFacebookInterstitial") - declined, 3.0,
                1.0 / 60);
    ExpectStored();
}

TEST_P(PlayFlow, AFinishedVideoAddsFiveHundredAndLoadsTheSameSceneWithoutTheInterstitial) {
    // The video must be loaded before the offer is accepted, or none would start.
    WaitForVideo();
    h.SetStore("TotalCoins", 40);
    ToOffer();
    view.ClearCalls();
    PressOp("LevelBtnYesFunction");
    EXPECT_EQ(h.Store("RewardedVideoType"), 3);
    ASSERT_TRUE(VideoShowing());
    h.Do("video finish");
    // Read before another frame runs, so the 500 is added to the 40 as the video ends and the
    // scene loads afterwards.
    EXPECT_EQ(h.Store("TotalCoins"), 540) << "paid before the level starts";
    h.Frames(1);
    EXPECT_EQ(h.scene(), GetParam().scene);
    // TimeOfCall gives -1 when the call was not made.
    EXPECT_EQ(view.TimeOfCall("MyFaceBookAdMannager.ShowFacebookInterstitial"), -1);
    ExpectStored();
}

TEST_P(PlayFlow, ASkippedVideoLeavesTheOfferOnScreen) {
    WaitForVideo();
    ToOffer();
    PressOp("LevelBtnYesFunction");
    h.Do("video skip");
    // Longer than the 3 s a decline takes, so a load wrongly started by the skip would have
    // happened by now.
    h.Seconds(4);
    EXPECT_EQ(h.scene(), "MainMenu");
    EXPECT_EQ(view.ShownPanels(), "Offer");
    EXPECT_FALSE(IsShown(menu().LoadingImage));
    EXPECT_EQ(h.Store("TotalCoins"), 0);
    PressOp("LevelBtnNoOrignalFunction");  // the offer's controls still work
    h.Seconds(3.1);
    EXPECT_EQ(h.scene(), GetParam().scene);
}

// Two presses of the right control move the browsing index from 0 to 2. Each mode stores its level
// under its own key, and the weapon's stored number is not its index: weapon 3 gives GunNumber 7.
INSTANTIATE_TEST_SUITE_P(
    Menu, PlayFlow,
    ::testing::Values(
        PlayPath{"FreeMode",
                 {"PlayBtnFunction", "RightBtnFunction", "RightBtnFunction",
                  "SelectPlayerBtnFunction", "LevelModeBtn=0"},
                 "GamePlay",
                 {{"LevelMode", 0}, {"MyLevel", 13}, {"BikeNumber", 2}}},
        PlayPath{"TreasureHunt",
                 {"PlayBtnFunction", "RightBtnFunction", "RightBtnFunction",
                  "SelectPlayerBtnFunction", "LevelModeBtn=1", "LevelBtnFunction=6"},
                 "GamePlay",
                 {{"LevelMode", 1}, {"MyLevel", 6}, {"BikeNumber", 2}}},
        PlayPath{"Hunting",
                 {"PlayBtnFunction", "RightBtnFunction", "RightBtnFunction",
                  "SelectPlayerBtnFunction", "LevelModeBtn=2", "ShowGunBtnFunction=3",
                  "SelectGunBtnFunction", "ShootingLevelBtnFunction=9"},
                 "GamePlayShooter",
                 {{"LevelMode", 2}, {"ShootingMyLevel", 9}, {"BikeNumber", 2}, {"GunNumber", 7}}}),
    [](const auto& info) { return info.param.name; });

using PlayStart = MenuTest;

// The delay is bracketed at 1.9 s and 2.1 s. Play is then pressed a second time from home, and 3 s
// pass without any call, because FirstTimeAds already holds 1.
TEST_F(PlayStart, FirstPlayAsksForAnInterstitialAndShowsItTwoSecondsLaterOnlyOnce) {
    view.ClearCalls();
    PressOp("PlayBtnFunction");
    const double pressed = h.rt().clock().time();
    EXPECT_EQ(h.Store("FirstTimeAds"), 1);
    EXPECT_EQ(view.FrontCalls("MyFaceBookAdMannager"),
              std::vector<std::string>{"MyFaceBookAdMannager.RequestFacebookInterstitial"});
    h.Seconds(1.9);
    EXPECT_EQ(view.TimeOfCall("MyFaceBookAdMannager.ShowFacebookInterstitial"), -1);
    h.Seconds(0.2);
    EXPECT_NEAR(view.TimeOfCall("MyFaceBookAdMannager.ShowFacebookInterstitial") - pressed, 2.0,
                1.0 / 60);
    EXPECT_TRUE(h.rt().services().screen().Shows(AdvertSource::NetworkB)) << "the loaded one";

    PressOp("BackForAllBtn", 2);
    view.ClearCalls();
    PressOp("PlayBtnFunction");
    h.Seconds(3);
    EXPECT_TRUE(view.FrontCalls("MyFaceBookAdMannager").empty());
}

// Leaves the menu while the 2 s wait is still running and checks that the show call comes in the
// level scene.
TEST_F(PlayStart, TheFirstRunInterstitialStillShowsWhenTheMenuIsLeftBeforeItIsDue) {
    PressOp("PlayBtnFunction");
    PressOp("SelectPlayerBtnFunction");
    PressOp("LevelModeBtn", 0);
    // Called directly on the controller instead of through a control, so no 3 s wait of the
    // decline uses up the delay under test.
    menu().LevelBtnNoFunction();  // loads at once
    h.Frames(1);
    ASSERT_EQ(h.scene(), "GamePlay");
    view.ClearCalls();
    h.Seconds(2);
    EXPECT_NE(view.TimeOfCall("MyFaceBookAdMannager.ShowFacebookInterstitial"), -1)
        << "scheduled on the front, which outlives the menu";
}

// Menu -> hunting level -> its pause panel's Home control -> menu.
TEST(MenuLoop, ALevelRunAndBackKeepsCoinsUnlocksAndSelectionsAndStartsTheMenuAgain) {
    Harness h;
    MenuView view(h);
    h.Frames(1);
    // A handle, not a reference, because this controller is gone once the level loads; it is only
    // compared with the new one later.
    const Handle first = view.menu().handle();
    const Ads_Manager* video = Ads_Manager::Instance.get();
    h.SetStore("TotalCoins", 20000);
    // Buys character 1 and weapon 2 on the way to hunting level 0. Of the 20000 coins 5000 are
    // left, which with the level's 110 gives the 5110 expected back in the menu.
    for (const char* op :
         {"PlayBtnFunction", "RightBtnFunction", "BuyBtnFunction", "SelectPlayerBtnFunction",
          "LevelModeBtn=2", "ShowGunBtnFunction=2", "BuyGunBtnFunction", "SelectGunBtnFunction",
          "ShootingLevelBtnFunction=0", "LevelBtnNoOrignalFunction"}) {
        h.Press(std::string("op:MainMenuMannager.") + op);
    }
    h.Seconds(3.1);
    ASSERT_EQ(h.scene(), "GamePlayShooter");
    EXPECT_EQ(MainMenuMannager::Instance.get(), nullptr) << "the menu controller is gone";
    // What the level does meanwhile: it pays and unlocks, and the level-0 keys are lost.
    h.SetStore("TotalCoins", h.Store("TotalCoins") + 110);
    h.SetStore(HuntingLevelKey(1), 2);
    // Zeroed so that the 2 found in both level-0 keys later must have been written by the menu's
    // start-up.
    h.SetStore(TreasureLevelKey(0), 0);
    h.SetStore(HuntingLevelKey(0), 0);
    h.Press("op:MyShootingMannager.PlayBtnFunction");
    h.Press("op:MyShootingMannager.PauseBtnFunction");
    view.ClearCalls();
    h.Press("op:MyShootingMannager.HomeBtnFunction");
    h.Frames(2);
    ASSERT_EQ(h.scene(), "MainMenu");
    // Fetched again, since the new scene has a controller of its own.
    MainMenuMannager& menu = view.menu();
    EXPECT_NE(menu.handle(), first) << "a new controller";
    EXPECT_EQ(h.Store(TreasureLevelKey(0)), 2) << "start-up ran again";
    EXPECT_EQ(h.Store(HuntingLevelKey(0)), 2);
    EXPECT_EQ(view.FlagsOn(), "MainMenuPannel");
    EXPECT_EQ(view.ShownPanels(), "Home");
    EXPECT_EQ(view.FrontCalls("MyFaceBookAdMannager"),
              std::vector<std::string>{"MyFaceBookAdMannager.HideFaceBookBannerFunction"});
    EXPECT_EQ(view.Label(menu.TotalCoins[0]), "5110");
    EXPECT_EQ(h.Store("BikeNumber"), 1);
    EXPECT_EQ(h.Store("GunNumber"), 3);
    EXPECT_EQ(h.Store("LevelMode"), 2);
    // The stored BikeNumber is 1, yet browsing begins at 0, so the right control is needed below
    // to reach character 1.
    EXPECT_EQ(menu.BikeNumber, 0) << "the browsing index starts afresh";

    for (const char* op : {"PlayBtnFunction", "RightBtnFunction"}) {
        h.Press(std::string("op:MainMenuMannager.") + op);
    }
    EXPECT_TRUE(IsShown(menu.SelectBtn)) << "character 1 is still owned";
    for (const char* op : {"SelectPlayerBtnFunction", "LevelModeBtn=2"}) {
        h.Press(std::string("op:MainMenuMannager.") + op);
    }
    // No weapon is picked this time: the shop itself opens on weapon 2, the one chosen before.
    EXPECT_EQ(ActiveEntries(menu.MyGuns), "2");
    EXPECT_TRUE(IsShown(menu.SelectGunBtn)) << "weapon 2 is still owned";
    h.Press("op:MainMenuMannager.SelectGunBtnFunction");
    // Level 0 was reopened by start-up and level 1 by the hunting run, so two buttons are active.
    EXPECT_EQ(ActiveEntries(menu.Shootinglvlbtn), "0 1");
    // The same address as at the beginning: the front was neither destroyed nor made anew by the
    // two scene loads.
    EXPECT_EQ(Ads_Manager::Instance.get(), video) << "the fronts carried over";
}

}  // namespace
}  // namespace deepreef::testing
