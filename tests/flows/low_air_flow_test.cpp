// The low-air warning a player cannot miss: from 0.4 of a tank the whole air bar blinks to full
// red (its fill at half its brightness or less at the peak) and a soft alarm sounds every few
// seconds while play runs; with a full tank the bar shows no warning colour and all is quiet.
#include <string>

#include <gtest/gtest.h>

#include "hunting/hunting_fixture.h"
#include "platform/audio/audio_backend.h"
#include "platform/render/ui_painter.h"
#include "platform/ui/image.h"
#include "support/harness.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The air bar's fill as drawn now, and at its brightest and darkest over `seconds`.
struct FillLook {
    float brightest = 0;
    float darkest = 1;
};

FillLook WatchFill(Harness& h, const SceneObject& fill, double seconds) {
    const SceneObject& canvas = *h.Find("Canvas");
    FillLook look;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        h.Frames(1);
        const float l =
            Luminance(ApplyLook(fill.GetComponent<Image>()->color, LookOf(fill, canvas)));
        look.brightest = std::max(look.brightest, l);
        look.darkest = std::min(look.darkest, l);
    }
    return look;
}

std::size_t AlarmsHeard(Harness& h) {
    std::size_t n = 0;
    for (const PlayRecord& r : h.rt().audio().Plays()) n += r.clip == "low_air";
    return n;
}

TEST(LowAirFlow, TheTreasureAirBarBlinksRedAndAnAlarmSoundsUntilATankRefillsIt) {
    TreasureRun run({.level = 0});
    run.Play();
    run.Dive();
    CanvasMannager& c = run.controller();
    const SceneObject& fill = c.FuelBar->object();
    const FillLook full = WatchFill(run.h, fill, 2);
    EXPECT_FLOAT_EQ(full.darkest, full.brightest) << "no warning colour with air to spare";
    run.h.rt().audio().ClearPlays();
    while (c.FuelValues > 0.45f) run.h.Frames(60);
    EXPECT_EQ(AlarmsHeard(run.h), 0u) << "quiet until the air runs low";
    while (c.FuelValues > 0.4f) run.h.Frames(1);
    run.h.Frames(1);

    run.h.rt().audio().ClearPlays();
    const FillLook low = WatchFill(run.h, fill, 10);
    EXPECT_LE(low.darkest, 0.5f * low.brightest) << "the fill's brightness swings by half";
    EXPECT_GE(AlarmsHeard(run.h), 3u) << "an alarm every few seconds";
    EXPECT_LE(AlarmsHeard(run.h), 4u);

    run.h.rt().audio().ClearPlays();
    run.h.Do("key P");
    run.h.Seconds(8);
    EXPECT_EQ(AlarmsHeard(run.h), 0u) << "the alarm is quiet while play is stopped";
    run.DismissAdvert();
    run.h.Press("op:CanvasMannager.ResumeBtnFunction");

    run.h.SetStore("TankFull", 1);  // what a tank does when the diver takes it
    run.h.Frames(2);
    run.h.rt().audio().ClearPlays();
    const FillLook refilled = WatchFill(run.h, fill, 4);
    EXPECT_FLOAT_EQ(refilled.darkest, refilled.brightest) << "a full tank ends the warning";
    EXPECT_FLOAT_EQ(refilled.brightest, full.brightest);
    EXPECT_EQ(AlarmsHeard(run.h), 0u);
}

TEST(LowAirFlow, TheHuntingAirBarWarnsTheSameWay) {
    HuntingRun run(0);
    run.Play();
    run.h.Frames(2);
    const SceneObject& fill = *run.level().FuelBar;
    const FillLook full = WatchFill(run.h, fill, 2);
    EXPECT_FLOAT_EQ(full.darkest, full.brightest) << "no warning colour with air to spare";
    run.level().FuelValues = 0.401f;  // a long dive later
    run.h.rt().audio().ClearPlays();
    const FillLook low = WatchFill(run.h, fill, 7);
    ASSERT_TRUE(run.Low());
    EXPECT_LE(low.darkest, 0.5f * low.brightest);
    EXPECT_GE(AlarmsHeard(run.h), 2u);
}

}  // namespace
}  // namespace deepreef::testing
