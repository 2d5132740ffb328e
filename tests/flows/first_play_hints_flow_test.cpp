// The first play of each mode teaches it: each hint waits for what it asks (the stick, the dive
// key, the first checkpoint; aiming, firing), shows only while play runs, can be skipped, and
// once the run has ended it is remembered in the store and never shown again.
#include <string>

#include <gtest/gtest.h>

#include "core/first_play_hints.h"
#include "hunting/hunting_fixture.h"
#include "support/harness.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

FirstPlayHints& Hints(Harness& h) {
    return *h.Find("LevelController")->GetComponent<FirstPlayHints>();
}

std::string HintText(Harness& h) {
    return h.TextOf("Canvas/PlayHud/Hint/Label");
}

TEST(FirstPlayHintsFlow, TheTreasureHintsWaitForEachActionAndAreRememberedOnceDone) {
    TreasureRun run({.level = 5});
    FirstPlayHints& hints = Hints(run.h);
    run.h.Seconds(2);
    EXPECT_EQ(hints.shownStep(), -1) << "nothing before the dive starts";
    run.Play();
    run.h.Frames(1);
    ASSERT_EQ(hints.shownStep(), 0);
    EXPECT_EQ(HintText(run.h), "Move with the stick");
    run.h.Seconds(5);
    EXPECT_EQ(hints.shownStep(), 0) << "the hint waits for the stick";
    run.h.Do("stick 0 1 1");
    run.h.Frames(2);
    EXPECT_EQ(hints.shownStep(), 1);
    EXPECT_EQ(HintText(run.h), "Hold the down-arrow key to dive");
    run.h.Seconds(3);
    EXPECT_EQ(hints.shownStep(), 1) << "waits for the dive key";
    run.h.Do("hold descend 1.5");
    run.h.Seconds(1.5);
    ASSERT_EQ(hints.shownStep(), 2);
    run.h.Do("key P");
    run.h.Seconds(1.5);
    EXPECT_EQ(hints.shownStep(), -1) << "hidden while paused";
    run.DismissAdvert();
    run.h.Press("op:CanvasMannager.ResumeBtnFunction");
    run.h.Frames(2);
    EXPECT_EQ(hints.shownStep(), 2) << "back where it was";
    run.SwimTo(RoutePath(5) + "/Potion1");
    run.h.Seconds(1.2);
    EXPECT_EQ(hints.shownStep(), 3) << "the first checkpoint taken";
    EXPECT_EQ(run.h.Store("HintsTreasureDone"), 0) << "not remembered before the run ends";
    run.h.Seconds(6);
    EXPECT_EQ(hints.shownStep(), -1);
    EXPECT_EQ(run.h.Store("HintsTreasureDone"), 1);

    // The next level loaded with that store shows none.
    run.h.Do("key P");
    run.h.Seconds(1.5);
    run.DismissAdvert();
    run.h.Press("op:CanvasMannager.RestartBtnFunction");
    run.h.Frames(2);
    run.Play();
    run.h.Seconds(2);
    EXPECT_EQ(Hints(run.h).shownStep(), -1);
}

TEST(FirstPlayHintsFlow, SkipEndsTheHuntingHintsForGoodAndEachModeKeepsItsOwn) {
    HuntingRun run(0, {{"HintsTreasureDone", 1}});
    FirstPlayHints& hints = Hints(run.h);
    run.Play();
    run.h.Frames(1);
    ASSERT_EQ(hints.shownStep(), 0) << "the treasure hints being done does not skip these";
    EXPECT_EQ(HintText(run.h), "Drag on the screen to aim");
    run.h.Do("look 30 0");
    run.h.Seconds(1.2);
    ASSERT_EQ(hints.shownStep(), 1);
    EXPECT_EQ(HintText(run.h), "Hold FIRE to shoot");
    run.h.Press("Canvas/PlayHud/Hint/Skip");
    run.h.Frames(1);
    EXPECT_EQ(hints.shownStep(), -1);
    EXPECT_EQ(run.h.Store("HintsHuntingDone"), 1);
    run.h.Seconds(3);
    EXPECT_EQ(hints.shownStep(), -1) << "skipped for good";
}

}  // namespace
}  // namespace deepreef::testing
