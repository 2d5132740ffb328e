// The menu's controls as a player uses them, through the shipped scenes: double taps, the
// volume settings across scenes and starts, the phone's back key, and touches while an advert
// covers the screen. Touches are at the controls' own places on the 1280x720 screen.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/headless/script.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace deepreef::testing {
namespace {

// Panels take their opening transition (0.3 s) and a little more before a tap counts.
constexpr double kSettled = 0.5;
// The gap between the two taps of a double tap.
constexpr double kDoubleTapGap = 0.1;

// Taps a control where it is on screen, as a finger would (script `touch`).
void Tap(Harness& h, std::string_view path) {
    // Resolves the control by path only to learn its place; the touch itself carries just
    // coordinates, so whatever lies in front at that point receives it. The advert test at the end
    // relies on this.
    SceneObject* control = nullptr;
    const std::string problem = SelectObject(h.rt().scenes(), path, control);
    // A path that matches nothing comes back as a non-empty text. ASSERT leaves this helper only,
    // so the calling test carries on to its own checks.
    ASSERT_TRUE(problem.empty()) << problem;
    const vec2 at = PlaceWidget(*control).rect.center();
    h.Do("touch " + std::to_string(at.x) + " " + std::to_string(at.y));
}

// Taps the same place twice, kDoubleTapGap apart, where the control `path` is at first.
void DoubleTap(Harness& h, std::string_view path) {
    // The place is worked out once, before the first tap. By the second tap another panel may be
    // open, and the finger then lands on whatever that panel has at the same spot.
    SceneObject* control = nullptr;
    const std::string problem = SelectObject(h.rt().scenes(), path, control);
    ASSERT_TRUE(problem.empty()) << problem;
    const vec2 at = PlaceWidget(*control).rect.center();
    const std::string touch = "touch " + std::to_string(at.x) + " " + std::to_string(at.y);
    h.Do(touch);
    // At 0.1 s the second tap falls well inside the 0.3 s opening transition that the first one
    // started.
    h.Seconds(kDoubleTapGap);
    h.Do(touch);
}

std::string Op(std::string_view operation) {
    // An argument travels inside the name: "LevelModeBtn=2" becomes
    // "op:MainMenuMannager.LevelModeBtn=2".
    return "op:MainMenuMannager." + std::string(operation);
}

// --- Double taps ---------------------------------------------------------------------------

struct DoubleTapCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> before;  // operations pressed (and settled) before the double tap
    const char* tapped;               // the control double-tapped
    const char* shownAfter;           // the one step the double tap takes
};

// MenuTest already brings the fixture with `h` and `view`, so the parameter is mixed in through
// WithParamInterface instead of TestWithParam, which would add a second Test base.
class DoubleTaps : public MenuTest, public ::testing::WithParamInterface<DoubleTapCase> {};

// Walks to the starting panel with settled presses, then double-taps one control and checks that
// the menu stands one step further, not two.
TEST_P(DoubleTaps, TakeOneStepAndTheNextPanelWaitsForItsTransition) {
    h.Seconds(kSettled);
    for (const std::string& op : GetParam().before) {
        PressOp(op);
        h.Seconds(kSettled);
        // An interstitial left open would take the coming touches in place of the control.
        CloseInterstitial();
    }
    DoubleTap(h, Op(GetParam().tapped));
    // Waiting out the transition also gives a wrongly accepted second tap time to show its panel
    // before the check.
    h.Seconds(kSettled);
    EXPECT_EQ(view.ShownPanels(), GetParam().shownAfter);
}

// One step forward and two back. The four operations of BackFromHuntingLevels pass the character
// shop, the mode choice and the weapon shop, so the single step back must end at the weapon shop
// and not at the mode choice before it.
INSTANTIATE_TEST_SUITE_P(
    Menu, DoubleTaps,
    ::testing::Values(DoubleTapCase{"Play", {}, "PlayBtnFunction", "CharacterShop"},
                      DoubleTapCase{"BackFromHuntingLevels",
                                    {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=2",
                                     "SelectGunBtnFunction"},
                                    "BackForAllBtn=7",
                                    "WeaponShop"},
                      DoubleTapCase{
                          "BackFromTreasureLevels",
                          {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=1"},
                          "BackForAllBtn=4",
                          "ModeChoice"}),
    [](const auto& info) { return info.param.name; });

using DoubleTapsInAPanel = MenuTest;

// Buying keeps the player on the same panel, so the second tap cannot be stopped by a change of
// panel. The test checks that it does not go on to select the character just bought.
TEST_F(DoubleTapsInAPanel, ADoubleTapOnBuyBuysWithoutSelecting) {
    // Exactly the price of character 1, so a purchase leaves 5000 - 5000 = 0.
    h.SetStore("TotalCoins", 5000);
    h.Seconds(kSettled);
    PressOp("PlayBtnFunction");
    PressOp("RightBtnFunction");  // character 1, 5000 coins
    h.Seconds(kSettled);
    DoubleTap(h, Op("BuyBtnFunction"));
    h.Seconds(kSettled);
    EXPECT_EQ(h.Store("TotalCoins"), 0);
    // Ownership is stored under the name of the character's object; any value but 0 counts as
    // owned here.
    EXPECT_NE(h.Store(menu().BikeArray[1]->name()), 0) << "bought";
    EXPECT_EQ(view.ShownPanels(), "CharacterShop") << "not selected";
    Tap(h, Op("SelectPlayerBtnFunction"));  // a tap of its own, once the control has settled
    EXPECT_EQ(view.ShownPanels(), "ModeChoice");
    // The selection is stored by the later single tap, which also shows that ignoring the second
    // tap was temporary.
    EXPECT_EQ(h.Store("BikeNumber"), 1);
}

// The counterpart of the double-tap cases: with 0.5 s between the taps instead of 0.1 s, both
// count. It would fail if the menu ignored taps for too long after a panel opens.
TEST_F(DoubleTapsInAPanel, TwoTapsFarEnoughApartTakeTwoSteps) {
    h.Seconds(kSettled);
    Tap(h, Op("PlayBtnFunction"));
    h.Seconds(kSettled);
    Tap(h, Op("SelectPlayerBtnFunction"));
    EXPECT_EQ(view.ShownPanels(), "ModeChoice");
}

// --- Volume settings -------------------------------------------------------------------------

constexpr const char* kPauseSound = "Canvas/Pause/Card/SoundSlider";
// Both level scenes are read through these same two paths, so their pause cards must keep the same
// object names.
constexpr const char* kPauseMusic = "Canvas/Pause/Card/MusicSlider";

// Reads the slider's own value. A value-returning helper cannot use ASSERT, so a missing object or
// slider is reported by EXPECT and -1 is returned, which lies outside 0 to 1 and matches no
// expected volume.
float SliderValue(Harness& h, std::string_view path) {
    SceneObject* o = h.Find(path);
    const Slider* slider = o != nullptr ? o->GetComponent<Slider>() : nullptr;
    EXPECT_NE(slider, nullptr) << path;
    return slider != nullptr ? slider->value : -1;
}

// Gives the volume of one music source, as distinct from the master volume in
// AudioListener::volume(). As in SliderValue, -1 stands for a source that was not found.
float MusicVolume(Harness& h, std::string_view source) {
    SceneObject* o = h.Find(source);
    const AudioSource* music = o != nullptr ? o->GetComponent<AudioSource>() : nullptr;
    EXPECT_NE(music, nullptr) << source;
    return music != nullptr ? music->volume : -1;
}

struct LevelScene {
    // Used three ways: the scene the harness starts in, the scene expected after Restart, and the
    // test's name.
    const char* scene;
    const char* controller;
    const char* pause;  // the pause control of the play HUD: a key or a button
};

// Runs the same volume checks in each level scene. It has its own harness because it must start in
// the level, not in the menu.
class LevelVolumes : public ::testing::TestWithParam<LevelScene> {
protected:
    // Hides the free Op above inside these tests, so operations go to the level's controller; the
    // menu's operations are therefore spelled out in full.
    std::string Op(std::string_view operation) const {
        return "op:" + std::string(GetParam().controller) + "." + std::string(operation);
    }
    // Starts play before pausing, so it is called on a freshly loaded level; the test calls it
    // again after Restart for that reason.
    void Pause() {
        h.Press(Op("PlayBtnFunction"));
        // The parameter is a whole script command, such as "key P", so it goes through Do and not
        // Press.
        h.Do(GetParam().pause);
        h.Seconds(1.2);  // the pause key pauses a second later
    }

    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can be read in
    // this initializer.
    Harness h{{.scene = GetParam().scene}};
};

// Follows one pair of volumes through three loads: set on the pause card, read back after Restart
// in the same level, then read in the menu's settings. Each stop checks both the slider and the
// volume in force.
TEST_P(LevelVolumes, ThePauseSlidersAreStoredAndComeBackAfterRestartAndInTheMenu) {
    h.Frames(1);
    Pause();
    EXPECT_FLOAT_EQ(SliderValue(h, kPauseSound), 1) << "nothing stored: full, as today";
    EXPECT_FLOAT_EQ(SliderValue(h, kPauseMusic), 0.6f) << "nothing stored: the level's music";
    h.Do("slide " + Op("SoundSliderBtnFuntion") + " 0.25");
    h.Do("slide " + Op("MusicSliderBtnFunction") + " 0.3");
    // Volumes are stored as whole thousandths: 0.25 becomes 250 and 0.3 becomes 300.
    EXPECT_EQ(h.Store("SoundVolume"), 250);
    EXPECT_EQ(h.Store("MusicVolume"), 300);

    h.Press(Op("RestartBtnFunction"));
    h.Frames(2);
    ASSERT_EQ(h.scene(), GetParam().scene);
    // Checked before the pause card is opened again, so the stored volume must be applied when the
    // level loads and not by opening the sliders.
    EXPECT_FLOAT_EQ(MusicVolume(h, "LevelMusic"), 0.3f) << "the music after Restart";
    Pause();
    EXPECT_FLOAT_EQ(SliderValue(h, kPauseSound), 0.25f);
    EXPECT_FLOAT_EQ(SliderValue(h, kPauseMusic), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);

    h.Press(Op("HomeBtnFunction"));
    h.Frames(2);
    ASSERT_EQ(h.scene(), "MainMenu");
    h.Press("op:MainMenuMannager.SettingBtnFunction");
    EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/SoundSlider"), 0.25f)
        << "the menu shows the master volume in force";
    // Opening the settings must not disturb the master volume while it sets up its slider.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // With nothing stored the level's music is at 0.6 and the menu's at 0.8, so 0.3 in both can
    // only come from the shared stored value.
    EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/MusicSlider"), 0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(h, "MenuMusic"), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelVolumes,
                         ::testing::Values(LevelScene{"GamePlay", "CanvasMannager", "key P"},
                                           LevelScene{
                                               "GamePlayShooter", "MyShootingMannager",
                                               "press op:MyShootingMannager.PauseBtnFunction"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// Two harnesses run one after the other on the same data directory, standing for two starts of the
// game.
TEST(MenuVolumes, BothVolumesOutlastAStopAndAreInForceAtTheNextStart) {
    TempDir dir("menu-volumes");
    {
        // The inner block ends this first run before the second begins, so the volumes can pass
        // between them only through the data directory.
        Harness h({.dataDir = dir.path()});
        h.Frames(1);
        h.Press("op:MainMenuMannager.SettingBtnFunction");
        EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/SoundSlider"), 1);
        EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/MusicSlider"), 0.8f);
        h.Do("slide op:MainMenuMannager.SoundSliderBtnFuntion 0.4");
        h.Do("slide op:MainMenuMannager.MusicSliderBtnFunction 0.1");
    }
    Harness h({.dataDir = dir.path()});
    h.Frames(1);
    // Both volumes are read before the settings panel opens, so start-up itself must apply them.
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    EXPECT_FLOAT_EQ(MusicVolume(h, "MenuMusic"), 0.1f);
    h.Press("op:MainMenuMannager.SettingBtnFunction");
    EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/SoundSlider"), 0.4f);
    EXPECT_FLOAT_EQ(SliderValue(h, "Canvas/Settings/Card/MusicSlider"), 0.1f);
}

// Covers both ends of the range: 5000 is read as 1000, a volume of 1, and -3 as 0. The store keeps
// the odd values, and the log names the key, the value found and the value used.
TEST(MenuVolumes, AStoredVolumeOutOfRangeIsLoggedAndReadAsTheNearestEnd) {
    Harness h({.store = {{"SoundVolume", 5000}, {"MusicVolume", -3}}});
    h.Frames(1);
    EXPECT_TRUE(h.log().Contains(LogLevel::Error,
                                 "progress store: \"SoundVolume\" holds 5000; a volume is 0 to "
                                 "1000 thousandths, so 1000 is used"));
    EXPECT_TRUE(h.log().Contains(LogLevel::Error,
                                 "progress store: \"MusicVolume\" holds -3; a volume is 0 to 1000 "
                                 "thousandths, so 0 is used"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    EXPECT_FLOAT_EQ(MusicVolume(h, "MenuMusic"), 0);
    EXPECT_EQ(h.Store("SoundVolume"), 5000) << "not written back";
    EXPECT_EQ(h.Store("MusicVolume"), -3);
}

// --- The back key ------------------------------------------------------------------------------

struct BackKeyCase {
    const char* name;
    std::vector<std::string> path;  // operations pressed from home
    // The panel expected after a single press of the back key.
    const char* shownAfter;
};

class BackKey : public MenuTest, public ::testing::WithParamInterface<BackKeyCase> {};

// Operations lead to the panel, then one back key is sent once the last transition is over,
// because a press during it would not count.
TEST_P(BackKey, GoesBackOneStepAsTheBackControlDoes) {
    h.Seconds(kSettled);
    for (const std::string& op : GetParam().path) {
        PressOp(op);
        CloseInterstitial();
    }
    h.Seconds(kSettled);
    h.Do("key back");
    EXPECT_EQ(view.ShownPanels(), GetParam().shownAfter);
}

// Back does not always retrace the path: the mode choice leads home and not to the character shop.
// Home opens the quit dialog, the quit dialog returns home, and the offer stays where it is.
INSTANTIATE_TEST_SUITE_P(
    Menu, BackKey,
    ::testing::Values(BackKeyCase{"HomeAsksToQuit", {}, "Quit"},
                      BackKeyCase{"QuitDialogAnswersNo", {"ExitBtnFunction"}, "Home"},
                      BackKeyCase{"Settings", {"SettingBtnFunction"}, "Home"},
                      BackKeyCase{"CharacterShop", {"PlayBtnFunction"}, "Home"},
                      BackKeyCase{
                          "ModeChoice", {"PlayBtnFunction", "SelectPlayerBtnFunction"}, "Home"},
                      BackKeyCase{"TreasureLevels",
                                  {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=1"},
                                  "ModeChoice"},
                      BackKeyCase{"WeaponShop",
                                  {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=2"},
                                  "ModeChoice"},
                      BackKeyCase{"HuntingLevels",
                                  {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=2",
                                   "SelectGunBtnFunction"},
                                  "WeaponShop"},
                      BackKeyCase{"TheOfferHasNoWayBack",
                                  {"PlayBtnFunction", "SelectPlayerBtnFunction", "LevelModeBtn=0"},
                                  "Offer"}),
    [](const auto& info) { return info.param.name; });

using BackKeyTiming = MenuTest;

// From the treasure levels the first press leads to the mode choice. Were the second, 0.1 s later,
// to count too, the menu would end at home, since back from the mode choice leads there.
TEST_F(BackKeyTiming, TwoQuickPressesTakeOneStep) {
    PressOp("PlayBtnFunction");
    PressOp("SelectPlayerBtnFunction");
    PressOp("LevelModeBtn", 1);
    CloseInterstitial();
    h.Seconds(kSettled);
    h.Do("key back");
    h.Seconds(kDoubleTapGap);
    h.Do("key back");
    EXPECT_EQ(view.ShownPanels(), "ModeChoice");
}

// The first back key answers no in the quit dialog, which brings up the interstitial over home;
// the second must close only that advert. Had it reached the menu, the quit dialog would be open.
TEST_F(BackKeyTiming, AnAdvertOnScreenTakesTheKeyAndTheMenuStays) {
    PressOp("ExitBtnFunction");
    h.Seconds(1.5);  // ad network B's interstitial has loaded
    h.Do("key back");
    ASSERT_EQ(view.ShownPanels(), "Home") << "no: back home, the interstitial shows";
    ASSERT_TRUE(h.rt().services().screen().Shows(AdvertSource::NetworkB));
    // Without this wait, home could stay unchanged merely because its transition still held the
    // key off, and the check would prove nothing about the advert.
    h.Seconds(kSettled);
    h.Do("key back");
    EXPECT_FALSE(h.rt().services().screen().showing()) << "closed by its close control";
    EXPECT_EQ(view.ShownPanels(), "Home") << "the key did not reach the menu";
}

// --- Touches under an advert ------------------------------------------------------------------

using TouchUnderAdvert = MenuTest;

// Puts the interstitial over home as the back key test does, then touches the place of the covered
// play control and checks who answered.
TEST_F(TouchUnderAdvert, ATouchOnAnAdvertAnswersTheAdvertNotTheButtonUnderIt) {
    PressOp("ExitBtnFunction");
    h.Seconds(1.5);
    PressOp("BackForAllBtn", 0);  // no: the interstitial covers the home panel
    ASSERT_TRUE(h.rt().services().screen().Shows(AdvertSource::NetworkB));
    // Lets home settle, so that the advert, and not the transition, is what keeps the touch from
    // the play control.
    h.Seconds(kSettled);
    view.ClearCalls();
    Tap(h, Op("PlayBtnFunction"));
    EXPECT_EQ(view.ShownPanels(), "Home") << "the play control under the advert";
    // A first play stores 1 here, so 0 shows that the play operation did not run at all, even
    // without a change of panel.
    EXPECT_EQ(h.Store("FirstTimeAds"), 0);
    const std::vector<std::string> calls = h.rt().services().calls().Texts();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("clicked by the player") != std::string::npos;
    })) << "the advert answered the touch";
}

}  // namespace
}  // namespace deepreef::testing
