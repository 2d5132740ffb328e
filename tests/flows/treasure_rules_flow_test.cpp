// Treasure-hunt rules a player relies on, played through the shipped scenes: free mode has no
// clock whatever an earlier run left, the camera switch keeps the air and the underwater look,
// a level that has ended cannot be paused or resumed, the diver stays put while play is stopped,
// the countdown keeps time at any frame rate, Next takes one press, and the pause key one
// request per press.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hunting/hunting_fixture.h"
#include "menu/main_menu_mannager.h"
#include "platform/render/camera.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

constexpr float kDrain = 0.00005f;
constexpr const char* kRequest = "MyFaceBookAdMannager.RequestFacebookInterstitial";
constexpr const char* kShowInterstitial = "MyFaceBookAdMannager.ShowFacebookInterstitial";

// The pause control presses the key P; the pause follows a second later.
void PauseByKey(TreasureRun& run) {
    run.h.Do("key P");
    run.h.Seconds(1.1);
    ASSERT_TRUE(run.Shown(run.controller().PausePanel));
    run.DismissAdvert();
}

// Pauses, leaves the level for the menu by the pause panel's Home control, then starts a treasure
// hunt in `mode` from the menu as its play flow does once the mode (and level) are chosen.
void HomeThenStart(TreasureRun& run, int mode, int level = 0) {
    PauseByKey(run);
    run.h.Press("op:CanvasMannager.HomeBtnFunction");
    run.h.Frames(1);
    ASSERT_EQ(run.h.scene(), "MainMenu");
    run.h.SetStore("LevelMode", mode);
    run.h.SetStore("MyLevel", level);
    MainMenuMannager::Instance->LevelBtnNoFunction();
    run.h.Frames(2);
    ASSERT_EQ(run.h.scene(), "GamePlay");
}

TEST(TreasureRules, FreeModeRunsNoCountdownWhateverAnEarlierRunLeft) {
    TreasureRun run({.level = 0});
    run.Play();
    run.h.Seconds(3);
    ASSERT_TRUE(PlayState::Timmer) << "the level's countdown is left running";
    HomeThenStart(run, 0);
    run.Play();
    EXPECT_FALSE(PlayState::Timmer);
    run.h.Seconds(6 * 60);
    EXPECT_FALSE(run.Shown(run.controller().GameFailPanel));
    EXPECT_FALSE(run.HasEvent("LevelFailFreeMode"));
    EXPECT_TRUE(PlayState::GameStart) << "the free dive goes on";

    // A level after the free dive still sets and runs its own clock.
    HomeThenStart(run, 1, 0);
    run.Play();
    EXPECT_TRUE(PlayState::Timmer);
    EXPECT_EQ(run.Clock(), "05:29");
    run.h.Seconds(10.5);
    EXPECT_EQ(run.Clock(), "05:19");
}

// Each press shows the other camera; whichever is shown, under water it stores "CheckWater" 1,
// wears the underwater look and the air drains; a tank refills the bar too.
TEST(TreasureRules, EveryCameraSwitchKeepsTheAirAndTheUnderwaterLook) {
    TreasureRun run({.level = 3});
    run.Play();
    run.Dive();
    ASSERT_EQ(run.h.Store("CheckWater"), 1);
    CanvasMannager& c = run.controller();
    for (int press = 1; press <= 3; ++press) {
        const Camera* before = Camera::Active();
        run.h.Do("key V");
        run.h.Frames(2);
        const Camera* shown = Camera::Active();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, before) << "press " << press << " changes the view";
        EXPECT_EQ(run.h.Store("CheckWater"), 1) << "press " << press;
        EXPECT_TRUE(shown->underwater) << "press " << press;
        const float air = c.FuelValues;
        run.h.Frames(60);
        EXPECT_NEAR(air - c.FuelValues, 60 * kDrain, 1e-5f) << "press " << press;
        EXPECT_FLOAT_EQ(c.FuelBar->fillAmount(), c.FuelValues) << "press " << press;
    }
    c.FuelValues = 0.5f;
    run.h.Frames(1);
    run.SwimTo("PumpFuelObjects/Tank01");
    EXPECT_GE(c.FuelValues, 1.0f - 3 * kDrain);
    EXPECT_FLOAT_EQ(c.FuelBar->fillAmount(), c.FuelValues) << "the bar shows the refill";
    run.Surface();
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_FALSE(Camera::Active()->underwater);
}

// The ways a level run ends, each reached within the second after the pause key.
struct Ending {
    const char* name;
    void (*reach)(TreasureRun&);
    bool complete;  // the complete panel follows, else the fail panel
};

SceneObject* FirstCreature(SceneObject& root) {
    if (root.activeInHierarchy() && root.GetComponent<MyHeathDemage>() != nullptr) return &root;
    for (SceneObject* child : root.children()) {
        if (SceneObject* found = FirstCreature(*child)) return found;
    }
    return nullptr;
}

const Ending kEndings[] = {
    {"Chest", [](TreasureRun& run) { run.SwimTo(RoutePath(0) + "/Chest"); }, true},
    {"TimeOut",
     [](TreasureRun&) {
         PlayState::minutes = 0;
         PlayState::seconds = 0;
         PlayState::miliSec = 30;
     },
     false},
    {"AirOut",
     [](TreasureRun& run) {
         run.controller().FuelValues = 0.0001f;
         run.h.SetStore("CheckWater", 1);
         run.h.Frames(3);
     },
     false},
    {"Creature",
     [](TreasureRun& run) {
         SceneObject* creature = FirstCreature(*run.h.Find("Creatures"));
         ASSERT_NE(creature, nullptr);
         creature->GetComponent<MyHeathDemage>()->TouchedBy(*run.h.Find(run.Diver()));
     },
     false},
};

class TreasureEndedRun : public ::testing::TestWithParam<Ending> {};

TEST_P(TreasureEndedRun, CancelsTheScheduledPauseAndCannotBeResumed) {
    TreasureRun run({.level = 0});
    run.Play();
    for (int frame = 0; frame < 60 * 60 && FirstCreature(*run.h.Find("Creatures")) == nullptr;
         ++frame) {
        run.h.Frames(1);
    }
    run.h.Do("key P");
    GetParam().reach(run);
    run.h.Seconds(5);
    CanvasMannager& c = run.controller();
    EXPECT_EQ(run.Shown(c.CompletePanel), GetParam().complete);
    EXPECT_EQ(run.Shown(c.GameFailPanel), !GetParam().complete);
    EXPECT_FALSE(run.Shown(c.PausePanel));
    EXPECT_FALSE(run.Flag("PausePannel"));

    c.ResumeBtnFunction();
    run.h.Frames(2);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(run.Shown(c.GamePlayPannel));
    EXPECT_FALSE(run.Flag("GamePlayPannel"));
}

INSTANTIATE_TEST_SUITE_P(Endings, TreasureEndedRun, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// While play is stopped the stick moves nothing and the route pays nothing; a pickup the diver
// is on is taken once play runs.
struct StoppedPlay {
    const char* name;
    bool paused;         // else before Play
    const char* pickup;  // where the diver is put while stopped
};

const StoppedPlay kStops[] = {
    {"BeforePlayOnACheckpoint", false, "Levels/Level06/Potion1"},
    {"PausedOnACheckpoint", true, "Levels/Level06/Potion1"},
    {"PausedOnATank", true, "PumpFuelObjects/Tank01"},
};

class TreasureStoppedPlay : public ::testing::TestWithParam<StoppedPlay> {};

TEST_P(TreasureStoppedPlay, TheDiverNeitherSwimsNorCollects) {
    TreasureRun run({.level = 5, .more = {{"TotalCoins", 1000}}});
    CanvasMannager& c = run.controller();
    if (GetParam().paused) {
        run.Play();
        c.FuelValues = 0.5f;  // the tanks are out
        run.h.Frames(1);
        PauseByKey(run);
    }
    SceneObject& diver = *run.h.Find(run.Diver());
    const vec3 from = diver.transform().position();
    run.h.Do("stick 0.7 1 2");
    run.h.Do("hold descend 2");
    run.h.Seconds(2.5);
    EXPECT_TRUE(ApproximatelyEqual(diver.transform().position(), from));

    run.SwimTo(GetParam().pickup);
    run.h.Frames(10);
    EXPECT_EQ(run.h.Store("TotalCoins"), 1000);
    EXPECT_EQ(run.h.Store("TankFull"), 0);
    EXPECT_TRUE(run.h.Active(GetParam().pickup)) << "still out";

    run.h.Press(GetParam().paused ? "op:CanvasMannager.ResumeBtnFunction"
                                  : "op:CanvasMannager.PlayBtnFunction");
    run.h.Frames(3);
    EXPECT_FALSE(run.h.Active(GetParam().pickup)) << "taken once play runs";
    const bool tank = std::string(GetParam().pickup).find("Tank") != std::string::npos;
    EXPECT_EQ(run.h.Store("TotalCoins"), tank ? 1000 : 1050);
    if (tank) {
        EXPECT_GE(c.FuelValues, 1.0f - 5 * kDrain) << "full, less what the frames since drained";
    }
}

INSTANTIATE_TEST_SUITE_P(Stops, TreasureStoppedPlay, ::testing::ValuesIn(kStops),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 0 starts at 5:30: at any frame rate the clock reads 04:30 a minute after Play and the
// time runs out 330 seconds after it, to the frame.
class TreasureCountdownRate : public ::testing::TestWithParam<int> {};

TEST_P(TreasureCountdownRate, LevelZeroTimesOutThreeHundredThirtySecondsAfterPlay) {
    const int fps = GetParam();
    HarnessOptions o = TreasureOptions({.level = 0});
    o.dt = 1.0f / static_cast<float>(fps);
    Harness h(o);
    h.Frames(1);
    h.Press("op:CanvasMannager.PlayBtnFunction");
    long frames = 1;
    for (; frames < 60L * fps; ++frames) h.Frames(1);
    const Timer* timer = CanvasMannager::Instance->object().GetComponent<Timer>();
    EXPECT_EQ(timer->timertext->text, "04:30");
    for (; PlayState::Timmer && frames < 340L * fps; ++frames) h.Frames(1);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_NEAR(static_cast<double>(frames) / fps, 330.0, 1.5 / fps);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, TreasureCountdownRate, ::testing::Values(30, 60, 144),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

// Two presses of Next in one frame (a double tap) go one level on.
TEST(TreasureRules, TwoPressesOfNextInOneFrameGoOneLevelOn) {
    TreasureRun run({.level = 0});
    run.Play();
    run.SwimTo(RoutePath(0) + "/Chest");
    run.h.Seconds(4);
    ASSERT_TRUE(run.Shown(run.controller().CompletePanel));
    ASSERT_TRUE(run.h.session().Command("press op:CanvasMannager.NextBtnFunction"));
    ASSERT_TRUE(run.h.session().Command("press op:CanvasMannager.NextBtnFunction"));
    run.h.Frames(2);
    EXPECT_EQ(run.h.scene(), "GamePlay");
    EXPECT_EQ(run.h.Store("MyLevel"), 1);
    EXPECT_TRUE(run.Shown(run.controller().MyLevels[1]));
    EXPECT_FALSE(run.Shown(run.controller().MyLevels[2]));
}

TEST(HuntingRules, TwoPressesOfNextInOneFrameGoOneLevelOn) {
    HuntingRun run(0);  // one kill clears it
    run.Play();
    run.Kill(run.AwaitFish().at(0));
    run.h.Seconds(3.5);
    ASSERT_TRUE(run.Shown(run.level().CompletePanel));
    ASSERT_TRUE(run.h.session().Command("press op:MyShootingMannager.NextBtnFunction"));
    ASSERT_TRUE(run.h.session().Command("press op:MyShootingMannager.NextBtnFunction"));
    run.h.Frames(2);
    EXPECT_EQ(run.h.scene(), "GamePlayShooter");
    EXPECT_EQ(run.h.Store("ShootingMyLevel"), 1);
}

// Holding the pause key asks ad network B for one interstitial and pauses once; so does each
// later press.
TEST(TreasureRules, ThePauseKeyRequestsOneInterstitialPerPress) {
    TreasureRun run({.level = 0});
    run.Play();
    run.h.Seconds(1);
    for (const char* press : {"hold P 0.25", "key P"}) {
        run.ClearCalls();
        run.h.Do(press);
        run.h.Seconds(1.5);
        EXPECT_TRUE(run.Shown(run.controller().PausePanel)) << press;
        EXPECT_EQ(run.Count(kRequest), 1u) << press;
        EXPECT_EQ(run.Count(kShowInterstitial), 1u) << press;
        run.DismissAdvert();
        run.h.Press("op:CanvasMannager.ResumeBtnFunction");
        ASSERT_TRUE(PlayState::GameStart);
    }
}

}  // namespace
}  // namespace deepreef::testing
