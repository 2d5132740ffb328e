// The countdown clock: its text, the time-out and the fail panel after it, extra time, and the
// clock standing still while play is paused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

TEST(TreasureClockText, ShowsWholeMinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float minutes;
        float seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{5, 29, "05:29"},
                                           {0, 0, "00:00"},
                                           {15, 30, "15:30"},
                                           {0, 9, "00:09"},
                                           {120, 5, "120:05"},
                                           {-1, 59, "-01:59"}}) {
        char buffer[32];
        EXPECT_EQ(FormatClock(c.minutes, c.seconds, buffer), c.text);
    }
}

class TreasureClock : public ::testing::Test {
protected:
    TreasureClock() { run.Play(); }
    // Leaves `seconds` on the clock.
    void LeaveSeconds(float seconds) {
        PlayState::minutes = 0;
        PlayState::seconds = seconds;
        PlayState::miliSec = 0;
    }
    TreasureRun run{{.level = 0}};
};

// A second ends once 100 hundredths of frame time have run out: 60 frames of 1/60 s, or one
// more when single-precision rounding leaves a sliver.
TEST_F(TreasureClock, CountsDownAWholeSecondForEachSecondOfPlay) {
    EXPECT_EQ(run.Clock(), "05:29");
    for (const char* next : {"05:28", "05:27", "05:26"}) {
        int frames = 0;
        while (run.Clock() != next && frames < 100) {
            run.h.Frames(1);
            ++frames;
        }
        EXPECT_GE(frames, 60) << next;
        EXPECT_LE(frames, 61) << next;
    }
}

TEST_F(TreasureClock, TimeOutStopsPlayOffersExtraTimeAndFailsTwoSecondsLater) {
    LeaveSeconds(2);
    CanvasMannager& c = run.controller();
    const double left = run.h.rt().clock().time();
    while (PlayState::Timmer) run.h.Frames(1);
    const double timeOut = run.h.rt().clock().time();
    EXPECT_EQ(run.Clock(), "00:00");
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_TRUE(run.On(c.ExteraTimmerBtn));
    EXPECT_FALSE(run.Shown(c.GamePlayPannel));
    EXPECT_NEAR(timeOut - left, 2.0, 0.05);  // the last second shows 00:00
    run.h.Seconds(1.9);
    EXPECT_FALSE(run.Shown(c.GameFailPanel));
    run.h.Seconds(0.2);
    EXPECT_TRUE(run.Shown(c.GameFailPanel));
    EXPECT_TRUE(run.Flag("GameFailPannel"));
    EXPECT_TRUE(run.HasEvent("LevelFailSimpleLevels=0"));
    EXPECT_TRUE(run.Shown(c.ExteraTimmerBtn));
    EXPECT_EQ(run.Clock(), "00:00");
}

// Each second lasts until 100 hundredths of frame time have run out; with frame times in
// single precision that is a frame more than the second at 60 frames a second.
TEST_F(TreasureClock, AFiveMinuteLevelTimesOutAfterAboutFiveAndAHalfMinutes) {
    const double start = run.h.rt().clock().time();
    run.h.Seconds(329);
    EXPECT_TRUE(PlayState::Timmer);
    while (PlayState::Timmer && run.h.rt().clock().time() - start < 360) run.h.Frames(1);
    const double played = run.h.rt().clock().time() - start;
    EXPECT_GE(played, 330.0);
    EXPECT_LE(played, 336.0);
}

TEST_F(TreasureClock, ExtraTimeRestartsAtThirtyNineWithTheAirAsItWas) {
    run.controller().FuelValues = 0.55f;
    LeaveSeconds(1);
    run.h.Seconds(4.5);
    CanvasMannager& c = run.controller();
    ASSERT_TRUE(run.Shown(c.GameFailPanel));
    run.ClearCalls();
    run.WatchRewardedVideo("ExteraTimeBtnFunction");
    EXPECT_EQ(run.h.Store("RewardedVideoType"), 4);
    EXPECT_EQ(run.Clock(), "00:39");
    run.h.Frames(1);
    EXPECT_TRUE(PlayState::GameStart);
    EXPECT_TRUE(PlayState::Timmer);
    EXPECT_EQ(run.Clock(), "00:39");
    EXPECT_EQ(c.FuelValues, 0.55f);
    EXPECT_FALSE(run.Shown(c.GameFailPanel));
    EXPECT_FALSE(run.Shown(c.ExteraTimmerBtn));
    EXPECT_TRUE(run.Shown(c.GamePlayPannel));
    EXPECT_TRUE(run.Flag("GamePlayPannel"));
    EXPECT_FALSE(run.Flag("GameFailPannel"));
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.HideFaceBookBannerFunction"), 1u);
    run.h.Seconds(38);
    EXPECT_TRUE(PlayState::Timmer);
    run.h.Seconds(3);
    EXPECT_FALSE(PlayState::Timmer) << "extra time runs about 40 seconds";
}

// A clock outside a level scene (no live controller): the time-out stops the count and calls
// into nothing.
class TreasureClockAlone : public RuntimeFixture {};

TEST_F(TreasureClockAlone, TimesOutWithoutAController) {
    LoadSceneText(R"({"objects": [{"name": "Clock", "components": [{"type": "Timer"}]}]})");
    ASSERT_FALSE(CanvasMannager::Instance);
    PlayState::GameStart = true;
    PlayState::Timmer = true;
    PlayState::minutes = 0;
    PlayState::seconds = 1;
    PlayState::miliSec = 0;
    Frames(150);
    EXPECT_FALSE(PlayState::Timmer);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_EQ(PlayState::seconds, 0);
    Frames(150);  // nothing was scheduled that could fall due
    EXPECT_FALSE(PlayState::GameStart);
}

class TreasurePause : public TreasureClock {};

TEST_F(TreasurePause, FreezesTheClockAndTheAirButNotTheReadOuts) {
    run.h.SetStore("CheckWater", 1);
    run.h.Seconds(1);
    run.controller().PauseBtnFunction();
    const std::string clock = run.Clock();
    const float air = run.controller().FuelValues;
    run.h.SetStore("TotalCoins", 777);
    run.h.Do("place " + run.Diver() + " -30 -6 40");
    run.h.Seconds(3);
    EXPECT_EQ(run.Clock(), clock);
    EXPECT_EQ(run.controller().FuelValues, air);
    EXPECT_EQ(run.h.TextOf("Canvas/PlayHud/Coins/Amount"), "777") << "the HUD is hidden but kept";
    const SceneObject* target = run.controller().MyPlayerArrow[0].get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(run.h.TextOf("Canvas/PlayHud/DistanceIcon/Amount"),
              std::to_string(static_cast<int>(PlayState::MyDistance)) + " m");
}

TEST_F(TreasurePause, ResumeGoesOnWhereThePauseStopped) {
    run.h.Seconds(1.5);
    run.controller().PauseBtnFunction();
    CanvasMannager& c = run.controller();
    EXPECT_TRUE(run.Shown(c.PausePanel));
    EXPECT_TRUE(run.Flag("PausePannel"));
    EXPECT_FALSE(run.Flag("GamePlayPannel"));
    const std::string clock = run.Clock();
    run.h.Seconds(5);
    run.ClearCalls();
    run.h.Press("op:CanvasMannager.ResumeBtnFunction");
    EXPECT_TRUE(PlayState::GameStart);
    EXPECT_FALSE(run.Shown(c.PausePanel));
    EXPECT_TRUE(run.Shown(c.GamePlayPannel));
    EXPECT_FALSE(run.Flag("PausePannel"));
    EXPECT_TRUE(run.Flag("GamePlayPannel"));
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.HideFaceBookBannerFunction"), 1u);
    EXPECT_EQ(run.Clock(), clock);
    run.h.Seconds(1);
    EXPECT_LT(run.Clock(), clock);
}

// Held frames and a second press while the pause is on its way add no request and no pause.
TEST_F(TreasurePause, ThePauseKeyPausesOnceASecondAfterItsPress) {
    run.ClearCalls();
    run.h.Do("hold P 0.1");
    EXPECT_FALSE(run.Shown(run.controller().GamePlayPannel)) << "the HUD goes at once";
    EXPECT_TRUE(PlayState::GameStart) << "the pause itself comes a second later";
    run.h.Seconds(0.5);
    run.h.Do("key P");
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.RequestFacebookInterstitial"), 1u);
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.ShowFacebookInterstitial"), 0u);
    run.h.Seconds(1);
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_TRUE(run.Shown(run.controller().PausePanel));
    run.h.Seconds(1);
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.ShowFacebookInterstitial"), 1u);
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.RequestFacebookInterstitial"), 1u);
}

// The pause control's own pause takes the place of one the key has scheduled.
TEST_F(TreasurePause, APauseCallDropsThePauseTheKeyScheduled) {
    run.ClearCalls();
    run.h.Do("key P");
    run.controller().PauseBtnFunction();
    run.h.Seconds(2);
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.ShowFacebookInterstitial"), 1u);
}

}  // namespace
}  // namespace deepreef::testing
