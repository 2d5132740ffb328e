// The window loop's frame pacing, run against a fake clock and a fake swap: frames never come
// faster than the display refreshes, whether or not the swap waits for it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/app/frame_pacer.h"

namespace deepreef::testing {
namespace {

// Time moves only when the loop draws or sleeps.
class FakeClock : public PacerClock {
public:
    double Now() override { return now; }
    void SleepUntil(double seconds) override {
        if (seconds > now) {
            slept += seconds - now;
            now = seconds;
        }
    }
    double now = 100.0;
    double slept = 0.0;
};

enum class SwapKind {
    ReturnsAtOnce,       // the offscreen driver, some phones, or no vsync
    WaitsForTheDisplay,  // vsync: returns at the next refresh
};

struct PacingCase {
    std::string name;
    SwapKind swap;
    float displayRate;    // as the window reports it; 0 = unknown
    double drawSeconds;   // the frame's own work before the swap
    double expectedRate;  // frames per second over the run
    bool expectSleeping;  // whether the pacer has to sleep out the periods itself
};

class FramePacing : public ::testing::TestWithParam<PacingCase> {};

// One frame: the game's work, then a swap that either returns at once or at the next refresh of
// a display with the given rate.
void DrawAndSwap(FakeClock& clock, const PacingCase& c) {
    clock.now += c.drawSeconds;
    if (c.swap == SwapKind::WaitsForTheDisplay) {
        const double refresh = 1.0 / c.displayRate;
        clock.now = std::ceil(clock.now / refresh - 1e-9) * refresh;
    }
}

TEST_P(FramePacing, FramesComeAtTheDisplayRate) {
    const PacingCase& c = GetParam();
    FakeClock clock;
    FramePacer pacer(c.displayRate, clock);
    constexpr int kWarmUp = 10;
    constexpr int kFrames = 600;
    for (int i = 0; i < kWarmUp; ++i) {
        pacer.NextFrame();
        DrawAndSwap(clock, c);
    }
    const double start = clock.now;
    const double sleptBefore = clock.slept;
    double gameTime = 0.0;
    for (int i = 0; i < kFrames; ++i) {
        gameTime += pacer.NextFrame();
        DrawAndSwap(clock, c);
    }
    const double rate = kFrames / (clock.now - start);
    EXPECT_NEAR(rate, c.expectedRate, 0.01 * c.expectedRate);
    // A swap that waits leaves nothing to sleep out but rounding.
    EXPECT_EQ(clock.slept - sleptBefore > 1e-6, c.expectSleeping)
        << "slept " << clock.slept - sleptBefore;
    // The game is told the real time that passed, so it runs at the right speed either way.
    EXPECT_NEAR(gameTime, clock.now - start, 1.5 / c.expectedRate);
}

INSTANTIATE_TEST_SUITE_P(
    SwapsAndDisplays, FramePacing,
    ::testing::Values(PacingCase{"SwapReturningAtOnceIsCappedAtSixty", SwapKind::ReturnsAtOnce, 0,
                                 0.002, 60, true},
                      PacingCase{"SwapReturningAtOnceIsCappedAtTheDisplayRate",
                                 SwapKind::ReturnsAtOnce, 90, 0.002, 90, true},
                      PacingCase{"WaitingSwapIsLeftToPaceAlone", SwapKind::WaitsForTheDisplay, 60,
                                 0.004, 60, false},
                      PacingCase{"WaitingSwapOfAFastDisplayIsNotSlowedDown",
                                 SwapKind::WaitsForTheDisplay, 144, 0.001, 144, false},
                      PacingCase{"SlowFramesAreNotSlowedFurther", SwapKind::ReturnsAtOnce, 60,
                                 0.025, 40, false}),
    [](const ::testing::TestParamInfo<PacingCase>& info) { return info.param.name; });

TEST(FramePacer, FrameDurationsStayWithinBoundsAfterAStall) {
    FakeClock clock;
    FramePacer pacer(60, clock);
    pacer.NextFrame();
    clock.now += 5.0;  // the window was dragged
    EXPECT_FLOAT_EQ(pacer.NextFrame(), FramePacer::kMaxFrame);
    pacer.Reset();
    EXPECT_NEAR(pacer.NextFrame(), 1.0 / 60, 1e-6) << "after a reset, one period has passed";
}

}  // namespace
}  // namespace deepreef::testing
