// Rules of a hunting run that the player leans on, played through the shipped scenes: the cleared
// panel doubles the balance once, the diver cannot swim out of the sea in either mode, and a tank
// of air lasts the same game time at any frame rate in both modes.
#include <string>

#include "hunting/hunting_fixture.h"
#include "platform/render/camera.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

constexpr const char* kDoubleCoins = "Canvas/Complete/Card/DoubleCoins";

// Level index 1 (two kills) cleared from 50 coins: 50 + 10 + 100.
void ClearLevelTwo(HuntingRun& run) {
    run.Play();
    for (int kill = 0; kill < 2; ++kill) {
        const std::vector<SceneObject*> fish = run.AwaitFish();
        ASSERT_FALSE(fish.empty()) << "no fish to kill";
        run.Kill(fish.front());
        run.h.Frames(1);
    }
    run.h.Seconds(3.5);
    ASSERT_TRUE(run.Shown(run.level().CompletePanel));
    ASSERT_EQ(run.h.Store("TotalCoins"), 160);
    DismissAdvert(run.h, VideoEnd::Skip);
}

TEST(HuntingDoubleCoins, TheClearedPanelDoublesTheBalanceOnce) {
    HuntingRun run(1, {{"TotalCoins", 50}});
    ClearLevelTwo(run);
    ASSERT_TRUE(run.h.Active(kDoubleCoins));

    run.h.Press(kDoubleCoins);
    run.h.Do("video skip");
    run.h.Seconds(3);  // the placement loads again
    EXPECT_EQ(run.h.Store("TotalCoins"), 160) << "a skipped video grants nothing";
    EXPECT_TRUE(run.h.Active(kDoubleCoins)) << "and the offer stands";

    run.h.Press(kDoubleCoins);
    run.h.Do("video finish");
    run.h.Frames(2);
    EXPECT_EQ(run.h.Store("TotalCoins"), 320);
    EXPECT_EQ(run.level().TotalCoins->text, "320");
    EXPECT_FALSE(run.h.Active(kDoubleCoins)) << "a second doubling is offered";
    run.h.Seconds(3);
    EXPECT_EQ(run.h.Store("TotalCoins"), 320);
}

// The hunter dives, then holds ascend far longer than the climb takes.
TEST(DiverAtTheSurface, TheHunterStopsAtTheWaterSurface) {
    HuntingRun run(0);
    run.Play();
    run.h.Do("hold descend 2");
    run.h.Seconds(2.5);
    ASSERT_LT(run.Diver()->transform().position().y, -5.0f);
    EXPECT_EQ(run.h.Store("CheckWater"), 1);
    run.h.Do("hold ascend 10");
    run.h.Seconds(10.5);
    const float diver = run.Diver()->transform().position().y;
    EXPECT_LE(diver, 0.0f);
    EXPECT_GT(diver, -0.05f) << "it reaches the surface";
    EXPECT_LT(run.Shooter().view->transform().position().y, 1.0f) << "the head just out";
    EXPECT_EQ(run.h.Store("CheckWater"), 0) << "the view is out of the water";
    run.h.Do("hold descend 1");
    run.h.Seconds(1.5);
    EXPECT_LT(run.Diver()->transform().position().y, -3.0f) << "and it can dive again";
}

TEST(DiverAtTheSurface, TheTreasureDiverStopsAtTheWaterSurface) {
    TreasureRun run({.level = 0});
    run.Play();
    run.Dive();
    SceneObject* diver = run.h.Find(run.Diver());
    ASSERT_LT(diver->transform().position().y, -5.0f);
    run.h.Do("hold ascend 10");
    run.h.Seconds(10.5);
    EXPECT_LE(diver->transform().position().y, 0.0f);
    EXPECT_GT(diver->transform().position().y, -0.05f);
    const Camera* view = Camera::Active();
    ASSERT_NE(view, nullptr);
    EXPECT_LT(view->transform().position().y, 5.0f) << "the follow camera stays near the sea";
}

// 20 s under water take 20 * 60 steps of 0.00005: 0.06 of a tank, whatever the frame rate.
struct AirCase {
    const char* name;
    bool hunting;
    int framesPerSecond;
};

class AirByGameTime : public ::testing::TestWithParam<AirCase> {};

TEST_P(AirByGameTime, TwentySecondsUnderWaterTakeTheSameAir) {
    const AirCase& c = GetParam();
    HarnessOptions options =
        c.hunting ? HuntingRun::Options(0, {}) : TreasureOptions({.mode = 1, .level = 0});
    options.dt = 1.0f / static_cast<float>(c.framesPerSecond);
    Harness h(options);
    h.Frames(1);
    float* air = nullptr;
    if (c.hunting) {
        h.Press("op:MyShootingMannager.PlayBtnFunction");
        h.Do("hold descend 1");
        air = &MyShootingMannager::Instance->FuelValues;
    } else {
        h.Press("op:CanvasMannager.PlayBtnFunction");
        h.Do("place " + DiverPath(0) + " 0 -12 -20");
        air = &CanvasMannager::Instance->FuelValues;
    }
    h.Seconds(1);
    ASSERT_EQ(h.Store("CheckWater"), 1) << "not under water";
    ASSERT_TRUE(PlayState::GameStart);
    const float before = *air;
    h.Seconds(20);
    ASSERT_TRUE(PlayState::GameStart) << "the run ended early";
    // Within the rounding of many small float steps (0.2 %).
    EXPECT_NEAR(before - *air, 0.06f, 1.2e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    BothModes, AirByGameTime,
    ::testing::Values(AirCase{"Hunting30", true, 30}, AirCase{"Hunting60", true, 60},
                      AirCase{"Hunting120", true, 120}, AirCase{"Treasure30", false, 30},
                      AirCase{"Treasure60", false, 60}, AirCase{"Treasure120", false, 120}),
    [](const ::testing::TestParamInfo<AirCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace deepreef::testing
