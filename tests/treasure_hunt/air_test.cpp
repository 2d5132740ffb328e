// The air supply of a treasure-hunt run: it drains only while the shown camera is under water,
// by a fixed amount per 1/60 s of game time; the tank group and the low-air warning follow the
// air; a tank refills it on the next playing frame; empty air fails the run at once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Air lost per 1/60 s under water. A full supply of 1.0 lasts 1 / 0.00005 = 20000 such steps,
// about 333 seconds.
constexpr float kDrain = 0.00005f;

class TreasureAir : public ::testing::Test {
protected:
    TreasureAir() { run.Play(); }

    // Returns a reference, so tests can put the air right next to a threshold instead of draining
    // down to it.
    float& air() { return run.controller().FuelValues; }
    float barFill() { return run.controller().FuelBar->fillAmount(); }
    bool low() { return run.controller().MainFuelBar->GetBool("Low"); }
    bool tanksShown() { return run.Shown(run.controller().PumpFuelObjects); }

    // Built before the constructor body runs, which then starts play; every test here begins in a
    // running level 3.
    TreasureRun run{{.level = 3}};
};

// The flag is left to the game here: diving and surfacing must switch CheckWater by themselves.
// Most other tests set it directly to start the drain without moving the diver.
TEST_F(TreasureAir, DrainsOnlyWhileTheShownCameraIsUnderWater) {
    run.h.Frames(60);
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_EQ(air(), 1.0f);

    run.Dive();
    ASSERT_EQ(run.h.Store("CheckWater"), 1) << "the underwater effect did not see the dive";
    const float before = air();
    run.h.Frames(200);
    // 200 frames take 200 * 0.00005 = 0.01; the tolerance only covers float rounding.
    EXPECT_NEAR(before - air(), 200 * kDrain, 1e-5f);
    EXPECT_FLOAT_EQ(barFill(), air());

    run.Surface();
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    const float surfaced = air();
    run.h.Frames(120);
    // Exact equality holds because nothing is subtracted above water.
    EXPECT_EQ(air(), surfaced);
}

// The drain follows game time: the same five seconds under water take the same air at any frame
// rate, 0.00005 for each 1/60 s.
TEST(TreasureAirRate, IsTheSameAmountPerSecondAtAnyFrameRate) {
    struct Row {
        float dt;
        int frames;
    };
    // Each row is five seconds: 300 / 60, 150 / 30, 100 / 20 and 600 / 120. The expected loss is
    // 300 * 0.00005 = 0.015 in each. A drain counted per frame would fail all rows but the first.
    for (const Row row : {Row{1.0f / 60.0f, 300}, Row{1.0f / 30.0f, 150}, Row{1.0f / 20.0f, 100},
                          Row{1.0f / 120.0f, 600}}) {
        HarnessOptions o = TreasureOptions({.level = 1});
        // The frame time must be set before the harness boots, so this test builds its own options
        // and harness instead of using the fixture.
        o.dt = row.dt;
        Harness h(o);
        h.Frames(1);
        h.Press("op:CanvasMannager.PlayBtnFunction");
        h.SetStore("CheckWater", 1);
        const float before = CanvasMannager::Instance->FuelValues;
        h.Frames(row.frames);
        // Within the rounding of many small float steps (0.2 %).
        EXPECT_NEAR(before - CanvasMannager::Instance->FuelValues, 300 * kDrain, 3e-5f)
            << "dt " << row.dt;
    }
}

// The bar is written when air drains or is refilled, not copied every frame. Air set by hand
// therefore leaves it at 1.0, and a test that reads the bar must let a drain or refill happen
// first.
TEST_F(TreasureAir, WithoutDrainTheBarIsNotRedrawn) {
    air() = 0.6f;
    run.h.Frames(5);
    EXPECT_EQ(air(), 0.6f);
    EXPECT_EQ(barFill(), 1.0f);
}

TEST_F(TreasureAir, TankGroupShowsAtOrBelowFourFifthsAndHidesAbove) {
    struct Step {
        float air;
        bool shown;
    };
    // The steps run in order on one level, so the group has to appear, hide again and reappear.
    // The camera stays above water, so the air keeps the value set for each frame.
    for (const Step& s : std::vector<Step>{{1.0f, false},
                                           {0.80001f, false},
                                           {0.8f, true},
                                           {0.3f, true},
                                           {0.80001f, false},
                                           {0.79f, true}}) {
        air() = s.air;
        run.h.Frames(1);
        EXPECT_EQ(tanksShown(), s.shown) << "air " << s.air;
    }
}

TEST_F(TreasureAir, DrainingPastTheThresholdsShowsTanksAndThenWarns) {
    // Two drains straddle the limit: 0.80008 falls to 0.80003, still above 0.8, then to 0.79998.
    // The warning is tested the same way below, from 0.40008 through 0.40003 to 0.39998.
    air() = 0.80008f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    EXPECT_FALSE(tanksShown());
    run.h.Frames(1);
    EXPECT_TRUE(tanksShown());
    EXPECT_FALSE(low());

    air() = 0.40008f;
    run.h.Frames(1);
    EXPECT_FALSE(low());
    run.h.Frames(1);
    EXPECT_TRUE(low());
}

TEST_F(TreasureAir, ATankPickedUpRefillsTheAirAndClearsTheWarning) {
    air() = 0.3f;
    run.h.Frames(2);
    ASSERT_TRUE(low());
    ASSERT_TRUE(tanksShown());
    run.SwimTo("PumpFuelObjects/Tank03");
    // The tank is looked up by its place among the group's children, so reordering the group in
    // the scene breaks this check.
    EXPECT_FALSE(run.On(run.controller().PumpFuelObjects->children()[2]->ref()));
    EXPECT_GE(air(), 1.0f - 3 * kDrain) << "full, less what the frames since have drained";
    // TankFull is a one-time request: the controller sets it back to 0 once the air is refilled.
    EXPECT_EQ(run.h.Store("TankFull"), 0);
    EXPECT_FALSE(low());
    EXPECT_FALSE(tanksShown());
}

TEST_F(TreasureAir, TheBarShowsARefillAtOnceEvenAboveWater) {
    air() = 0.3f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    const float shown = barFill();
    EXPECT_FLOAT_EQ(shown, 0.3f - kDrain);
    // With the drain off, only the refill itself can redraw the bar, which is what this test has
    // to prove.
    run.h.SetStore("CheckWater", 0);
    run.h.SetStore("TankFull", 1);
    run.h.Frames(1);
    EXPECT_EQ(air(), 1.0f);
    EXPECT_EQ(run.h.Store("TankFull"), 0);
    EXPECT_NE(barFill(), shown);
    EXPECT_EQ(barFill(), 1.0f);
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    EXPECT_FLOAT_EQ(barFill(), 1.0f - kDrain);
}

// The diver reaches the tank while the game is paused. Neither the pickup nor the refill may
// happen then, but the contact must not be lost: the tank is taken within two frames of resuming.
TEST_F(TreasureAir, ATankReachedWhilePausedIsPickedUpAfterResume) {
    air() = 0.5f;
    run.h.Frames(1);
    run.controller().PauseBtnFunction();
    run.SwimTo("PumpFuelObjects/Tank01");
    EXPECT_EQ(run.h.Store("TankFull"), 0);
    EXPECT_TRUE(run.h.Active("PumpFuelObjects/Tank01"));
    run.h.Frames(30);
    EXPECT_EQ(air(), 0.5f);
    run.h.Press("op:CanvasMannager.ResumeBtnFunction");
    run.h.Frames(2);
    EXPECT_FALSE(run.h.Active("PumpFuelObjects/Tank01"));
    EXPECT_GE(air(), 1.0f - 3 * kDrain);
    EXPECT_EQ(run.h.Store("TankFull"), 0);
}

TEST_F(TreasureAir, OnlyTheDiverPicksUpATank) {
    air() = 0.5f;
    run.h.Frames(1);
    // The pickup goes by the object's tag. Without its own tag the diver can swim to the tank and
    // leaves it in place.
    run.h.Find(run.Diver())->SetTag("Untagged");
    run.SwimTo("PumpFuelObjects/Tank02");
    EXPECT_TRUE(run.h.Active("PumpFuelObjects/Tank02"));
    EXPECT_EQ(run.h.Store("TankFull"), 0);
}

TEST_F(TreasureAir, RunningOutFailsTheRunAtOnce) {
    // Less than one frame's drain of 0.00005, so the first frame under water empties the supply.
    air() = 0.00004f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    CanvasMannager& c = run.controller();
    EXPECT_TRUE(run.Shown(c.GameFailPanel));
    EXPECT_FALSE(run.Shown(c.GamePlayPannel));
    EXPECT_TRUE(run.Flag("GameFailPannel"));
    EXPECT_FALSE(PlayState::GameStart);
    EXPECT_FALSE(PlayState::Timmer);
    // The test set this to 1; failing the run must clear it.
    EXPECT_EQ(run.h.Store("CheckWater"), 0);
    EXPECT_TRUE(run.HasEvent("LevelFailSimpleLevels=3"));
    // Not a time-out: no extra time on offer, but the level can be skipped.
    EXPECT_FALSE(run.Shown(c.ExteraTimmerBtn));
    EXPECT_TRUE(run.Shown(c.SkipLevelBtn));
}

// The event carries no level number here, and neither way to carry on is offered.
TEST(TreasureAirFreeMode, RunningOutFailsWithoutSkipOrExtraTime) {
    TreasureRun run({.mode = 0});
    run.Play();
    run.controller().FuelValues = 0.00004f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    CanvasMannager& c = run.controller();
    EXPECT_TRUE(run.Shown(c.GameFailPanel));
    EXPECT_FALSE(run.Shown(c.SkipLevelBtn));
    EXPECT_FALSE(run.Shown(c.ExteraTimmerBtn));
    EXPECT_TRUE(run.HasEvent("LevelFailFreeMode"));
    EXPECT_FALSE(run.HasEvent("LevelFailSimpleLevels=0"));
}

TEST_F(TreasureAir, PausedAirTheKeyAndTheWarningAreInert) {
    run.controller().PauseBtnFunction();
    // Below both the 0.8 and the 0.4 limit, so in a running game the tanks and the warning would
    // both appear. Paused, neither may, and the held key must not request an advert.
    air() = 0.39f;
    run.h.SetStore("CheckWater", 1);
    run.h.Do("hold P 0.2");
    run.h.Frames(30);
    EXPECT_EQ(air(), 0.39f);
    EXPECT_FALSE(low());
    EXPECT_FALSE(tanksShown());
    EXPECT_EQ(run.Count("MyFaceBookAdMannager.RequestFacebookInterstitial"), 0u);
}

}  // namespace
}  // namespace deepreef::testing
