// The menu controller: start-up, the coin labels, settings with the two sliders, the quit dialog,
// the outside links, the back steps and the click sound.
#include <functional>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "menu/my_music_mannager.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_library.h"
#include "platform/device/device.h"

namespace deepreef::testing {
namespace {

using Navigation = MenuTest;

TEST_F(Navigation, AnEmptyStoreShowsNoCoinsAndOnlyTheFirstLevelOfEachKindUnlocked) {
    EXPECT_EQ(view.Label(menu().TotalCoins[0]), "0");
    EXPECT_EQ(view.Label(menu().TotalCoins[1]), "0");
    std::vector<std::string> levelKeys;
    for (const auto& [key, value] : h.rt().prefs().Values()) {
        // rfind from position 0 is a prefix test, so "locked" does not match inside
        // "Shootinglocked0" and each kind needs its own check. The expected text below has the
        // keys in byte order, where 'S' comes before 'l'.
        if (key.rfind("locked", 0) == 0 || key.rfind("Shootinglocked", 0) == 0) {
            levelKeys.push_back(key + "=" + std::to_string(value));
        }
    }
    EXPECT_EQ(Joined(levelKeys), "Shootinglocked0=2 locked0=2");
}

TEST_F(Navigation, StartUpShowsHomeByItsParameterAndHidesTheBanner) {
    EXPECT_EQ(view.ShownPanels(), "Home");
    EXPECT_EQ(view.FlagsOn(), "MainMenuPannel");
    // The whole list is compared, so hiding the banner must be this front's one call during
    // start-up.
    EXPECT_EQ(view.FrontCalls("MyFaceBookAdMannager"),
              std::vector<std::string>{"MyFaceBookAdMannager.HideFaceBookBannerFunction"});
    EXPECT_EQ(MainMenuMannager::Instance.get(), &menu());
}

TEST_F(Navigation, CoinsEarnedElsewhereShowOnBothLabelsTheNextFrame) {
    h.SetStore("TotalCoins", 1234567);
    h.Frames(1);
    EXPECT_EQ(view.Label(menu().TotalCoins[0]), "1234567");
    EXPECT_EQ(view.Label(menu().TotalCoins[1]), "1234567");
}

TEST_F(Navigation, AFinishedFreeCoinsVideoPaysFiveHundredOnBothLabelsTheNextFrame) {
    WaitForVideo();
    h.SetStore("TotalCoins", 40);
    h.SetStore("UnlockLevelNumber", 3);
    h.SetStore("RewardedVideoType", 5);  // left by an earlier unlock: the control overwrites it
    PressOp("GetFreeCoinsBtn");
    EXPECT_EQ(h.Store("RewardedVideoType"), 0);
    ASSERT_TRUE(VideoShowing());
    h.Do("video finish");
    h.Frames(1);
    EXPECT_EQ(h.Store("TotalCoins"), 540);
    // Had the old type 5 survived the press, the grant would have unlocked level 3 and this key
    // would read 2.
    EXPECT_EQ(h.Store(TreasureLevelKey(3)), 0);
    EXPECT_EQ(view.Label(menu().TotalCoins[0]), "540");
    EXPECT_EQ(view.Label(menu().TotalCoins[1]), "540");
    EXPECT_EQ(view.ShownPanels(), "Home");
}

TEST_F(Navigation, SettingsSlidersSetTheMasterAndTheMusicVolumeAndStoreThem) {
    PressOp("SettingBtnFunction");
    EXPECT_EQ(view.ShownPanels(), "Settings");
    EXPECT_EQ(view.FlagsOn(), "SettingPannel");
    EXPECT_EQ(view.FrontCalls().back(), "MyFaceBookAdMannager.ShowFacebookBannerFunction");
    // A copy taken after the panel is open, so anything stored by opening it is already included.
    // The two volumes are then added to the copy, and comparing whole stores catches a slider that
    // writes any other key.
    auto storeAfter = h.rt().prefs().Values();
    h.Do("slide op:MainMenuMannager.SoundSliderBtnFuntion 0.25");
    h.Do("slide op:MainMenuMannager.MusicSliderBtnFunction 0.4");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_FLOAT_EQ(menu().MyAudioSource->volume, 0.4f);
    EXPECT_FLOAT_EQ(menu().MySoundSlider->value, 0.25f);
    storeAfter["SoundVolume"] = 250;  // thousandths; nothing else is written
    storeAfter["MusicVolume"] = 400;
    EXPECT_EQ(h.rt().prefs().Values(), storeAfter);
    // Without this, a later test in the same process could start at 0.25. The EXPECT checks above
    // do not end the test when they fail, so the reset is still reached.
    AudioListener::SetVolume(1);  // the master volume is process-wide
}

TEST_F(Navigation, QuitDialogAsksForAnInterstitialThatTheNoAnswerShows) {
    view.ClearCalls();
    PressOp("ExitBtnFunction");
    EXPECT_EQ(view.ShownPanels(), "Quit");
    EXPECT_EQ(view.FlagsOn(), "ExitPannel");
    // Opening the dialog asks for the interstitial but must not show it; comparing the full list
    // also fixes the order, banner first. Loading takes time, hence the wait before the No answer,
    // which is back step 0.
    EXPECT_EQ(view.FrontCalls(),
              (std::vector<std::string>{"MyFaceBookAdMannager.ShowFacebookBannerFunction",
                                        "MyFaceBookAdMannager.RequestFacebookInterstitial"}));
    h.Seconds(1.5);  // the interstitial has loaded
    PressOp("BackForAllBtn", 0);
    EXPECT_EQ(view.ShownPanels(), "Home");
    EXPECT_TRUE(h.rt().services().screen().Shows(AdvertSource::NetworkB)) << "the loaded one";
    EXPECT_FALSE(h.rt().quitRequested());
}

TEST_F(Navigation, YesQuitsTheApplication) {
    PressOp("ExitBtnFunction");
    // The session is driven directly because its results matter here: Command tells whether the
    // press was accepted, with the reason in error(), and RunFrames returns false once the quit
    // has ended the run.
    ASSERT_TRUE(h.session().Command("press op:MainMenuMannager.YesBtnFunction"))
        << h.session().error();
    EXPECT_FALSE(h.session().RunFrames(2)) << "the run ends";
    EXPECT_TRUE(h.rt().quitRequested());
}

TEST_F(Navigation, LinksOpenTheirConfiguredAddressAndOtherNumbersNothing) {
    const Config& config = h.rt().content().config();
    const std::vector<std::string> expected = {
        config.GetString("links.gameOne"), config.GetString("links.gameTwo"),
        config.GetString("links.developer"), config.GetString("links.privacy")};
    for (int link = 0; link < 4; ++link) {
        SCOPED_TRACE(link);
        // An empty address would make the comparison below meaningless, so the configuration must
        // supply all four.
        ASSERT_FALSE(expected[link].empty());
        PressOp("LinksBtnFunction", link);
        // Link 0 must leave one opened address, link 1 two, and so on: one per press, so a control
        // that opens its page twice fails here.
        ASSERT_EQ(h.rt().device().openedUrls().size(), static_cast<std::size_t>(link + 1));
        EXPECT_EQ(h.rt().device().openedUrls().back(), expected[link]);
    }
    // 4 is the first number past the valid range 0 to 3. The count staying at 4 shows that none of
    // these calls opened anything.
    for (int link : {4, -1, 100}) menu().LinksBtnFunction(link);
    EXPECT_EQ(h.rt().device().openedUrls().size(), 4u);
}

// `number` is the argument of BackForAllBtn. `reach` receives the running fixture, so each case
// can press its own way forward from Home before the back step is taken.
struct BackCase {
    int number;
    std::function<void(MenuTest&)> reach;  // forward steps to the panel the back leaves
    const char* shown;
    const char* flagsOn;
    std::vector<std::string> calls;  // network B's front calls of the back step
};

class BackSteps : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackSteps, LeaveTheirPanelForTheOneBefore) {
    const BackCase& c = GetParam();
    c.reach(*this);
    // The way forward makes front calls of its own, such as the interstitial request of the quit
    // dialog; clearing them leaves those of the back step alone.
    view.ClearCalls();
    menu().BackForAllBtn(c.number);
    EXPECT_EQ(view.ShownPanels(), c.shown);
    EXPECT_EQ(view.FlagsOn(), c.flagsOn);
    EXPECT_EQ(view.FrontCalls("MyFaceBookAdMannager"), c.calls);
}

const char* const kHide = "MyFaceBookAdMannager.HideFaceBookBannerFunction";
const char* const kShow = "MyFaceBookAdMannager.ShowFacebookBannerFunction";

// Each number belongs to the panel being left, not to the one returned to: 4 and 6 both end at the
// mode choice, but only 6 is expected to show the banner. Case 3 goes from the mode choice
// straight to Home, past the character shop it was reached through. There is no case 5, which the
// test of numbers without a panel covers.
INSTANTIATE_TEST_SUITE_P(
    Menu, BackSteps,
    ::testing::Values(
        BackCase{0,
                 [](MenuTest& t) { t.PressOp("ExitBtnFunction"); },
                 "Home",
                 "MainMenuPannel",
                 {kHide, "MyFaceBookAdMannager.ShowFacebookInterstitial"}},
        BackCase{1,
                 [](MenuTest& t) { t.PressOp("SettingBtnFunction"); },
                 "Home",
                 "MainMenuPannel",
                 {kHide}},
        BackCase{
            2, [](MenuTest& t) { t.PressOp("PlayBtnFunction"); }, "Home", "MainMenuPannel", {}},
        BackCase{3, [](MenuTest& t) { t.ToModeChoice(); }, "Home", "MainMenuPannel", {kHide}},
        BackCase{4,
                 [](MenuTest& t) {
                     t.ToModeChoice();
                     // Mode 1 opens the treasure levels, the panel that step 4 leaves.
                     t.PressOp("LevelModeBtn", 1);
                 },
                 "ModeChoice",
                 "ModeLevelPannel",
                 {}},
        BackCase{
            6, [](MenuTest& t) { t.ToWeaponShop(); }, "ModeChoice", "ModeLevelPannel", {kShow}},
        BackCase{7,
                 [](MenuTest& t) {
                     t.ToWeaponShop();
                     // Selecting a weapon opens the hunting levels, so step 7 goes back one panel
                     // to the shop and not to the mode choice.
                     t.PressOp("SelectGunBtnFunction");
                 },
                 "WeaponShop",
                 "WepeonStorePannel",
                 {kHide}}),
    [](const auto& info) { return "Back" + std::to_string(info.param.number); });

TEST_F(Navigation, BackFromTheCharacterShopSwitchesOffEveryCharacterShown) {
    PressOp("PlayBtnFunction");
    PressOp("RightBtnFunction");
    PressOp("RightBtnFunction");
    // Moving right leaves the characters already passed active, so after two presses three are on.
    // Switching off just the current one, 2, would leave "0 1" behind.
    ASSERT_EQ(ActiveEntries(menu().BikeArray), "0 1 2");
    PressOp("BackForAllBtn", 2);
    EXPECT_EQ(ActiveEntries(menu().BikeArray), "");
}

TEST_F(Navigation, BackFromTheWeaponShopSwitchesOffTheWeaponAndFromTheHuntingListShowsItAgain) {
    // A weapon's store key is the name of its object, so the key is read from the scene and not
    // spelled out. It is set before the shop is opened and weapon 4 is shown and selected.
    h.SetStore(menu().MyGuns[4]->name(), 1);
    ToWeaponShop();
    PressOp("ShowGunBtnFunction", 4);
    ASSERT_EQ(ActiveEntries(menu().MyGuns), "4");
    PressOp("SelectGunBtnFunction");
    menu().BackForAllBtn(7);
    EXPECT_EQ(ActiveEntries(menu().MyGuns), "4") << "the stored weapon again";
    // The button of the weapon on show cannot be pressed, so the back step must restore the
    // buttons as well as the model.
    EXPECT_FALSE(menu().MyGunBtns[4]->interactable);
    menu().BackForAllBtn(6);
    EXPECT_EQ(ActiveEntries(menu().MyGuns), "");
}

TEST_F(Navigation, BackWithANumberOfNoPanelChangesNothing) {
    // The weapon shop is a telling place to start, since a panel, its parameter and a weapon are
    // all on and a stray back step would change at least one of them.
    ToWeaponShop();
    for (int number : {5, 8, -1}) {
        SCOPED_TRACE(number);
        const std::string shown = view.ShownPanels();
        const std::string flags = view.FlagsOn();
        const std::string guns = ActiveEntries(menu().MyGuns);
        const auto store = h.rt().prefs().Values();
        view.ClearCalls();
        menu().BackForAllBtn(number);
        // One frame is run so that a change made by the next update, and not by the call itself,
        // would show too.
        h.Frames(1);
        EXPECT_EQ(view.ShownPanels(), shown);
        EXPECT_EQ(view.FlagsOn(), flags);
        EXPECT_EQ(ActiveEntries(menu().MyGuns), guns);
        EXPECT_EQ(h.rt().prefs().Values(), store);
        EXPECT_TRUE(view.FrontCalls().empty());
    }
}

TEST_F(Navigation, ControlsClickWithoutCuttingOffAClickStillPlaying) {
    SceneObject* player = h.Find("ClickSound");
    const AudioSource* source = player->GetComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());
    PressOp("SettingBtnFunction");
    EXPECT_TRUE(source->isPlaying()) << "the press clicked";
    // Other sounds may be playing already, so the count is compared with this starting value. Both
    // calls fall in the same frame: if a click restarted the source instead of adding a voice, the
    // count would not rise by 2.
    const int voices = h.rt().audio().PlayingVoiceCount();
    player->GetComponent<MyMusicMannager>()->OnClickSoundBtnFunction();
    player->GetComponent<MyMusicMannager>()->OnClickSoundBtnFunction();
    EXPECT_EQ(h.rt().audio().PlayingVoiceCount(), voices + 2) << "clicks overlap";
}

}  // namespace
}  // namespace deepreef::testing
