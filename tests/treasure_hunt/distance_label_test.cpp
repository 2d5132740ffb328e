// The distance read-out: whole units into the content's format, written every frame without
// new storage, and a format that has lost its placeholder named in the log.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "treasure_hunt/distance_label.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

// Checks the distance text at two levels: the formatting function called on a local string, and
// the text an actual scene shows. The first two tests hand WriteDistanceLabel a label, a format
// and a distance, and look only at the string it leaves. The other two go through
// PlayState::MyDistance, a value shared with the running level, so frames have to run between
// setting up the scene and reading the text. One of them plays a full level; the other loads a
// minimal scene whose format is unusable.
struct LabelCase {
    const char* format;
    float distance;
    const char* shows;
};

// The fraction is dropped, not rounded: 25.9 shows 25 and 7.5 shows 7. NaN, infinity and negative
// distances show 0, so the text never holds "nan" or a minus sign. A format without the
// placeholder comes out unchanged here; the fallback to the bare number is tested at the
// controller below.
TEST(DistanceLabel, WritesTheWholeUnitsIntoTheFormat) {
    const std::vector<LabelCase> cases = {
        {"{distance} m", 25.9f, "25 m"},
        {"{distance} m", 0.2f, "0 m"},
        {"{distance} m", 140.0f, "140 m"},
        {"Goal: {distance}m away", 7.5f, "Goal: 7m away"},
        {"{distance}", 3.0f, "3"},
        {"{distance} m", std::numeric_limits<float>::quiet_NaN(), "0 m"},
        {"{distance} m", std::numeric_limits<float>::infinity(), "0 m"},
        {"{distance} m", -4.0f, "0 m"},
        {"{distance} m, {distance}", 12.0f, "12 m, {distance}"},  // the first one only
        {"far", 12.0f, "far"},
    };
    for (const LabelCase& c : cases) {
        // Old content in the label proves the call replaces the text and does not append: the
        // "far" row must give exactly "far".
        std::string label = "old text";
        treasure_hunt::WriteDistanceLabel(label, c.format, c.distance);
        EXPECT_EQ(label, c.shows) << c.format << " with " << c.distance;
    }
}

TEST(DistanceLabel, ReusesTheLabelsStorageFromFrameToFrame) {
    // A format longer than any string kept inside the string object itself.
    const std::string format = "Distance to the next goal: {distance} metres";
    std::string label;
    // The first write uses five digits, as many as the loop ever needs, so the buffer is already
    // large enough when its address is taken.
    treasure_hunt::WriteDistanceLabel(label, format, 99999.0f);
    const char* storage = label.data();
    for (int d = 0; d < 100000; d += 7) {
        treasure_hunt::WriteDistanceLabel(label, format, static_cast<float>(d));
        // ASSERT ends the test at the first moved buffer; EXPECT would repeat the message for
        // thousands of distances.
        ASSERT_EQ(label.data(), storage) << "new storage at " << d;
    }
    // The last d below 100000 is 7 * 14285 = 99995.
    EXPECT_EQ(label, "Distance to the next goal: 99995 metres");
}

TEST(DistanceReadOut, TheLevelShowsTheDistanceToTheTargetInMetres) {
    TreasureRun run{{.level = 5}};
    run.Play();
    run.h.Do("place " + run.Diver() + " 0 -6 0");
    run.h.Frames(2);
    const std::string shown = run.h.TextOf("Canvas/PlayHud/DistanceIcon/Amount");
    EXPECT_EQ(shown, std::to_string(static_cast<int>(std::floor(PlayState::MyDistance))) + " m");
    // Guards the comparison above: a distance that was never written would read 0 on both sides
    // and still match as "0 m".
    EXPECT_GT(PlayState::MyDistance, 1.0f);
    EXPECT_EQ(run.controller().DistanceFormat, "{distance} m") << "the unit comes from the content";
}

// The smallest scene the level controller runs in, free mode, with its distance read-out.
constexpr const char* kControllerScene = R"({"objects": [
    {"name": "Panels", "components": [{"type": "Animator"}], "children": [
        {"name": "Play"}, {"name": "Pause"}, {"name": "Complete"}, {"name": "Fail"}, {"name": "Info"},
        {"name": "Distance", "components": [{"type": "Text"}]}]},
    {"name": "Level", "components": [{"type": "CanvasMannager",
        "GamePlayPannel": "Panels/Play", "PausePanel": "Panels/Pause", "CompletePanel": "Panels/Complete",
        "GameFailPanel": "Panels/Fail", "InformationPannel": "Panels/Info", "MyCanvasAnimator": "Panels",
        "MyDistance": "Panels/Distance", "DistanceFormat": "metres"}]}]})";

class DistanceFormatInContent : public RuntimeFixture {};

TEST_F(DistanceFormatInContent, WithoutItsPlaceholderIsLoggedAndTheNumberShowsAlone) {
    // Capturing starts before the scene loads, so an error logged during loading counts as well as
    // one from the first frame.
    LogCapture log;
    LoadSceneText(kControllerScene);
    // Set by hand, because this scene has no arrow to measure a distance; 42.6 must show as 42.
    PlayState::MyDistance = 42.6f;
    Frames(1);
    // Counts afresh at each call, so calling it after the extra frames includes whatever they
    // logged.
    const auto aboutTheFormat = [&] {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& line) {
            return line.level == LogLevel::Error &&
                   line.text.find("DistanceFormat") != std::string::npos;
        });
    };
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CanvasMannager.DistanceFormat: \"metres\" has no {distance} where "
                             "the distance goes; add it. The read-out shows the number alone."));
    EXPECT_EQ(scenes().Find("Panels/Distance")->GetComponent<Text>()->text, "42");
    Frames(3);
    EXPECT_EQ(aboutTheFormat(), 1) << "one error, not one a frame";
}

}  // namespace
}  // namespace deepreef::testing
