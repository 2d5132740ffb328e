// The on-screen stick, look area and key buttons feeding the touch-input layer, and the
// headless script's touch and drag commands going through the same hit testing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/screen.h"
#include "platform/headless/session.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/ui/slider.h"
#include "platform/ui/touch_key_button.h"
#include "platform/ui/touch_stick.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Left half: the stick (radius 100 units). Right half: the look area (0.5 degrees a unit), with
// a fire key (1040..1240 x 520..720) and a pause key (1040..1240 x 320..520) on top of it.
constexpr const char* kControls = R"({"objects": [
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Stick", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
            {"type": "TouchStick", "radius": 100}]},
        {"name": "Look", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "TouchLookArea", "degreesPerUnit": 0.5}]},
        {"name": "Fire", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "anchoredPosition": [-40, 0], "sizeDelta": [200, 200]},
            {"type": "TouchKeyButton", "key": "fire"}]},
        {"name": "Pause", "components": [
            {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "anchoredPosition": [-40, -200], "sizeDelta": [200, 200]},
            {"type": "TouchKeyButton", "key": "P"}]}]}
]})";

// Positions are in pixels of the 1280x720 screen unless a test resizes it, so the stick covers x
// 0..640 and the look area 640..1280. Push only queues an event; the widgets act on it in the next
// Frames call, and several events may share a frame.
class TouchControls : public RuntimeFixture {
protected:
    // No settling frames are needed here: unlike a Button, these controls take a touch from the
    // first frame.
    void SetUp() override { LoadSceneText(kControls); }
    void Push(int id, PointerPhase phase, vec2 at) {
        rt().input().pointers().Push({id, phase, at});
    }
    InputState& input() { return rt().input(); }
};

// The tolerance absorbs the rounding left by scaling and by clamping to the unit circle.
void ExpectVec(vec2 actual, vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// The stick's centre is the point the finger first touched, not the middle of its widget. Moves
// carry positions, not steps, so each one below is measured from (300, 400): (350, 400) is 50 of
// 100 units, or 0.5. Going to (400, 500) gives (1, -1), which is scaled back to length 1.
TEST_F(TouchControls, TheStickDeflectsFromWhereTheTouchLandsAndReturnsToZero) {
    Push(1, PointerPhase::Down, {300, 400});
    Frames(1);
    ExpectVec(Input::Stick(), {0, 0}, "a touch that has not moved");
    const struct {
        vec2 to;
        vec2 axes;
        const char* what;
    } moves[] = {
        {{350, 400}, {0.5f, 0}, "half the radius to the right"},
        {{300, 300}, {0, 1}, "up the screen is forward"},
        {{600, 400}, {1, 0}, "past the radius: full deflection, no more"},
        {{400, 500}, {0.70710678f, -0.70710678f}, "diagonal, clamped to the unit circle"},
    };
    for (const auto& m : moves) {
        Push(1, PointerPhase::Move, m.to);
        Frames(1);
        ExpectVec(Input::Stick(), m.axes, m.what);
    }
    Push(1, PointerPhase::Up, {400, 500});
    Frames(1);
    ExpectVec(Input::Stick(), {0, 0}, "released");
}

TEST_F(TouchControls, TheStickRadiusIsInCanvasUnits) {
    // The resize comes before the touch, so both of its events are read at the new scale: 75 / 1.5
    // = 50 units, half the radius of 100.
    Screen::Resize(1920, 1080, ScreenOrientation::LandscapeLeft);  // 1.5 pixels a unit
    Push(1, PointerPhase::Down, {300, 400});
    Push(1, PointerPhase::Move, {375, 400});
    Frames(1);
    ExpectVec(Input::Stick(), {0.5f, 0}, "75 pixels are 50 units");
}

// No Up event is sent, so the stick has to drop its deflection by itself. Otherwise a player would
// keep moving after the controls are hidden.
TEST_F(TouchControls, TheStickLetsGoWhenItsObjectIsSwitchedOff) {
    Push(1, PointerPhase::Down, {300, 400});
    Push(1, PointerPhase::Move, {400, 400});
    Frames(1);
    World::Find("HUD/Stick")->SetActive(false);
    Frames(1);
    ExpectVec(Input::Stick(), {0, 0}, "inactive");
}

// Look is an amount for one frame, where the stick's value lasts as long as the finger stays. The
// y axis is turned over: moving from 200 to 180 is 20 units up and gives +10 degrees.
TEST_F(TouchControls, DraggingTheLookAreaAddsLookDegreesForThatFrame) {
    Push(2, PointerPhase::Down, {900, 200});
    Push(2, PointerPhase::Move, {940, 180});
    Frames(1);
    ExpectVec(Input::Look(), {20, 10}, "40 units right, 20 up at 0.5 degrees a unit");
    Frames(1);
    ExpectVec(Input::Look(), {0, 0}, "no move, no look");

    // The finger is still down at (940, 180), so the next move is 60 pixels from there: 60 / 1.5 =
    // 40 units, or 20 degrees.
    Screen::Resize(1920, 1080, ScreenOrientation::LandscapeLeft);
    Push(2, PointerPhase::Move, {1000, 180});
    Frames(1);
    ExpectVec(Input::Look(), {20, 0}, "60 pixels are 40 units on a 1.5x screen");
}

// The events of the two fingers are interleaved in one frame, so each control must follow its own
// pointer id and ignore the other's moves.
TEST_F(TouchControls, StickAndLookWorkWithTwoFingersAtOnce) {
    Push(1, PointerPhase::Down, {300, 400});
    Push(2, PointerPhase::Down, {900, 200});
    Push(1, PointerPhase::Move, {350, 400});
    Push(2, PointerPhase::Move, {920, 200});
    Frames(1);
    ExpectVec(Input::Stick(), {0.5f, 0}, "stick");
    ExpectVec(Input::Look(), {10, 0}, "look");
}

// GetKeyDown is true only in the frame the press begins, while GetKey lasts until the release. The
// touch at (1100, 600) lies inside the look area too, but Fire is a later sibling and so on top.
TEST_F(TouchControls, KeyButtonsHoldTheirKeyWhileTouched) {
    Push(3, PointerPhase::Down, {1100, 600});
    Frames(1);
    EXPECT_TRUE(Input::GetKey(VirtualKey::Fire));
    EXPECT_TRUE(Input::GetKeyDown(VirtualKey::Fire));
    Frames(1);
    EXPECT_TRUE(Input::GetKey(VirtualKey::Fire));
    EXPECT_FALSE(Input::GetKeyDown(VirtualKey::Fire));
    ExpectVec(Input::Look(), {0, 0}, "the key is above the look area and takes the touch");
    Push(3, PointerPhase::Up, {1100, 600});
    Frames(1);
    EXPECT_FALSE(Input::GetKey(VirtualKey::Fire));
}

// Press and release arrive in the same frame. The key must still read as held for that frame, or a
// tap shorter than a frame would go unnoticed by code that polls it.
TEST_F(TouchControls, ATapOnAKeyReadsAsPressedForOneFrame) {
    Push(3, PointerPhase::Down, {1100, 400});
    Push(3, PointerPhase::Up, {1100, 400});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(VirtualKey::Pause));
    EXPECT_TRUE(Input::GetKey(VirtualKey::Pause));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(VirtualKey::Pause));
    EXPECT_FALSE(Input::GetKeyDown(VirtualKey::Pause));
}

// The finger never lifts, so the release has to come from the object going inactive.
TEST_F(TouchControls, AKeyHeldWhenItsObjectGoesInactiveIsReleased) {
    Push(3, PointerPhase::Down, {1100, 600});
    Frames(1);
    World::Find("HUD/Fire")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(VirtualKey::Fire));
}

// Two widgets share one virtual key, so it may go up only when the last of them lets go, and
// GetKeyDown belongs to the change from no holder to one.
TEST_F(TouchControls, TwoKeysForTheSameKeyHoldItUntilBothLetGo) {
    LoadSceneText(R"({"objects": [
        {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
            {"name": "LeftFire", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                {"type": "TouchKeyButton", "key": "fire"}]},
            {"name": "RightFire", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "TouchKeyButton", "key": "fire"}]}]}
    ]})",
                  "TwoFireKeys");
    Push(1, PointerPhase::Down, {300, 400});
    Frames(1);
    Push(2, PointerPhase::Down, {900, 400});
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(VirtualKey::Fire)) << "the second finger is no new press";
    Push(1, PointerPhase::Up, {300, 400});
    Frames(1);
    EXPECT_TRUE(Input::GetKey(VirtualKey::Fire)) << "the right key still holds it";
    // Finger 2 is still down on the right key; switching the object off has to give up its hold.
    World::Find("HUD/RightFire")->SetActive(false);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(VirtualKey::Fire));
    // This needs a fresh pointer id because finger 2 was never lifted. If a hold had been left
    // behind, the key would still count as down and this touch would be no new press.
    Push(3, PointerPhase::Down, {300, 400});
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(VirtualKey::Fire)) << "a later touch presses it again";
}

TEST_F(TouchControls, AnUnknownKeyNameIsAContentError) {
    // The capture has to exist before the load so that it sees the error. AddSceneText leaves the
    // loading to LoadSceneNow, whose false result is part of the check; the message gives the
    // file, object, component and field.
    LogCapture log;
    AddSceneText(R"({"objects": [{"name": "K", "components": [
        {"type": "TouchKeyButton", "key": "jump"}]}]})",
                 "BadKey");
    EXPECT_FALSE(scenes().LoadSceneNow("BadKey"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             R"(BadKey.json:K:TouchKeyButton.key: no value named "jump")"));
}

// A headless session on a hand-made content folder: a button and a slider.
class TouchScript : public ::testing::Test {
protected:
    // The folder has to be complete before Boot, which starts on the scene file written here. The
    // stream is a temporary, so the file is flushed and closed at the end of its statement.
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "scenes");
        // Without the recursive option this copies the files directly in config but does not go
        // into subfolders.
        std::filesystem::copy(std::filesystem::path(DEEPREEF_TEST_CONTENT_DIR) / "config",
                              dir_.path() / "config");
        // Play: 540..740 x 310..410 (count 1). Volume: 340..940 x 560..600, range 0..1.
        std::ofstream(dir_.path() / "scenes" / "Touch.json") << R"({"objects": [
            {"name": "Counter", "components": [{"type": "Probe", "label": "p"}]},
            {"name": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "Play", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                    {"type": "Button", "onClick": [{"target": "Counter", "component": "Probe",
                                                    "operation": "Count", "argument": 1}]}]},
                {"name": "Volume", "components": [
                    {"type": "RectTransform", "anchoredPosition": [0, 220], "sizeDelta": [600, 40]},
                    {"type": "Slider", "value": 0}]}]}
        ]})";
        HeadlessOptions o;
        // The scene uses Probe, a test type, so the session has to be given its registration
        // before it boots.
        o.typeRegistrations = {RegisterTestTypes};
        o.scene = "Touch";
        o.memoryStore = true;
        o.contentDir = dir_.path();
        session_ = std::make_unique<HeadlessSession>(o);
        // A fatal failure in SetUp makes the test body be skipped, so the tests can use the
        // session without checking it again.
        ASSERT_TRUE(session_->Boot()) << session_->error();
        // The journal is shared between tests, so each one starts from an empty list.
        Probe::Journal().clear();
    }

    // Declared before the session so that it is destroyed after it: the content folder outlives
    // its user.
    TempDir dir_{"touch-script"};
    std::unique_ptr<HeadlessSession> session_;
};

// One touch command is both press and release. The first lands on no widget and must count
// nothing; the second comes 0.1 s after the button has settled, and the run goes on for another
// 0.1 s so the tap is handled.
TEST_F(TouchScript, ATouchTapsTheWidgetAtThatPixel) {
    // The button takes touches once it has been shown for 0.25 s.
    ASSERT_TRUE(session_->AddScript("at 0.25 touch 20 20\nat 0.35 touch 640 360\n"));
    ASSERT_TRUE(session_->RunSeconds(0.45)) << session_->error();
    EXPECT_EQ(JournalOf("count1"), std::vector<std::string>{"p.count1"});
}

TEST_F(TouchScript, ADragMovesAcrossFramesAndReleasesAtItsEnd) {
    // 0.5 s at 1/60 s a frame: from the left end to 3/4 of the slider.
    ASSERT_TRUE(session_->AddScript("at 0 drag 340 580 790 580 0.5\n"));
    const Slider* volume = World::Find("UI/Volume")->GetComponent<Slider>();
    ASSERT_TRUE(session_->RunSeconds(0.25)) << session_->error();
    // Halfway the pointer is at 340 + 225 = 565, which is 225 / 600 = 0.375 of the slider. A frame
    // moves it by 0.025, so the bounds leave room for a few frames either way.
    EXPECT_GT(volume->value, 0.3f);
    EXPECT_LT(volume->value, 0.45f);
    EXPECT_TRUE(volume->dragging());
    // Runs add up: this one ends at 0.55 s, just after the drag's end at 0.5 s, so the release has
    // been handled too.
    ASSERT_TRUE(session_->RunSeconds(0.3)) << session_->error();
    EXPECT_FLOAT_EQ(volume->value, 0.75f);
    EXPECT_FALSE(volume->dragging());
}

// Keeps the answers in the order they arrive, so a test can check both their kind and their
// number.
class RecordingAdvert : public AdvertOwner {
public:
    void OnAdvertTouch(AdvertTouch touch) override { touches.push_back(touch); }
    std::vector<AdvertTouch> touches;
};

// The window's rule: while an advert covers the screen, touches answer it, not what is under it.
TEST_F(TouchScript, UnderAnAdvertATouchOrADragAnswersTheAdvertAndMissesTheUi) {
    // The screen reports later touches to this object, so it has to stay alive until the Remove
    // below.
    RecordingAdvert advert;
    AdvertScreen& screen = session_->runtime().services().screen();
    screen.Put({AdvertSource::NetworkB, "unit", 0, 0, false}, advert);
    const Slider* volume = World::Find("UI/Volume")->GetComponent<Slider>();
    // Both commands come after the button's 0.25 s settling time, so a missing count can only be
    // due to the advert.
    ASSERT_TRUE(session_->AddScript("at 0.3 touch 640 360\nat 0.4 drag 340 580 790 580 0.2\n"));
    ASSERT_TRUE(session_->RunSeconds(0.7)) << session_->error();
    EXPECT_TRUE(JournalOf("count1").empty()) << "the button under the advert";
    EXPECT_FLOAT_EQ(volume->value, 0) << "the slider under the advert";
    // One entry for each command: the drag lasts about 12 frames but answers the advert once.
    EXPECT_EQ(advert.touches, (std::vector<AdvertTouch>{AdvertTouch::Advert, AdvertTouch::Advert}));

    screen.Remove();
    // Script times count from the session's start, not from this call: 0.7 s have already run, so
    // 0.8 falls inside the next 0.2 s.
    ASSERT_TRUE(session_->AddScript("at 0.8 touch 640 360\n"));
    ASSERT_TRUE(session_->RunSeconds(0.2)) << session_->error();
    EXPECT_EQ(JournalOf("count1"), std::vector<std::string>{"p.count1"}) << "no advert now";
}

// The arguments are checked as the script is added, so no run is needed to see the error. The
// first command lacks its y; the second has all five numbers but a duration below zero.
TEST_F(TouchScript, BadTouchArgumentsStopTheScriptWithTheirLine) {
    EXPECT_FALSE(session_->AddScript("at 0 touch 20\n"));
    EXPECT_NE(session_->error().find("script:1"), std::string::npos) << session_->error();
    EXPECT_FALSE(session_->AddScript("at 0 drag 1 2 3 4 -1\n"));
    EXPECT_NE(session_->error().find("negative"), std::string::npos) << session_->error();
}

}  // namespace
}  // namespace deepreef::testing
