// The shared random generator and frame time.
#include <gtest/gtest.h>

#include <set>

#include "platform/loop/random.h"
#include "platform/loop/time.h"

namespace deepreef {
namespace {

TEST(RandomGenerator, SameSeedGivesTheSameSequence) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    RandomGenerator c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // One difference in 100 draws is enough, as two sequences may agree now and then. Once it
        // is found, || skips further draws from c.
        differs = differs || x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(RandomGenerator, IntegerRangeExcludesTheUpperBound) {
    RandomGenerator r(7);
    std::set<int> seen;
    // There are 40 values from -20 to 19, so 2000 draws average 50 for each, and the fixed seed
    // keeps the outcome repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-20, 20));
    EXPECT_EQ(*seen.begin(), -20);
    EXPECT_EQ(*seen.rbegin(), 19);
    EXPECT_EQ(seen.size(), 40u);
}

TEST(RandomGenerator, EmptyIntegerRangesReturnTheLowerBound) {
    RandomGenerator r(7);
    // The pair 3 and 1 is reversed rather than empty, and it also gives its first bound.
    for (auto [lo, hi] : {std::pair{5, 5}, {0, 0}, {3, 1}}) EXPECT_EQ(r.Range(lo, hi), lo);
}

TEST(RandomGenerator, FloatRangeStaysWithinBothBounds) {
    RandomGenerator r(9);
    // Both start beyond the opposite end of the range, so the first draw replaces them. With 20000
    // draws over a width of 2, the extremes should come within 0.001 of the bounds.
    float lo = 10;
    float hi = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = r.Range(1.0f, 3.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LE(v, 3.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1.001f);
    EXPECT_GT(hi, 2.999f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(Clock, SmoothedDurationAveragesRecentFrames) {
    Clock c;
    c.BeginFrame(0.5f);
    EXPECT_FLOAT_EQ(c.smoothDeltaTime(), 0.5f);
    c.BeginFrame(0.1f);
    EXPECT_FLOAT_EQ(c.smoothDeltaTime(), 0.3f);
    // The first two frames average (0.5 + 0.1) / 2 = 0.3. Twenty equal frames then have to push
    // both out of the average.
    for (int i = 0; i < 20; ++i) c.BeginFrame(0.25f);
    EXPECT_FLOAT_EQ(c.smoothDeltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.25f);
}

TEST(Clock, PhysicsStepsFollowGameTime) {
    Clock c;
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        c.BeginFrame(1.0f / 60.0f);
        steps += c.TakeDuePhysicsSteps();
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    // Between the begin and end calls deltaTime is the fixed step, and afterwards the frame's own
    // duration is back.
    c.BeginPhysicsStep();
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.02f);
    c.EndPhysicsStep();
    EXPECT_FLOAT_EQ(c.deltaTime(), 1.0f / 60.0f);
}

}  // namespace
}  // namespace deepreef
