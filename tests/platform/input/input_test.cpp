// The touch-input layer: "held" and "pressed this frame" as sources press and release keys
// between frames, and the headless script's key, hold, stick and look commands frame by frame.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "platform/input/input_state.h"
#include "platform/services/services_test_content.h"

namespace deepreef::testing {
namespace {

constexpr auto kTouch = InputSourceKind::Touch;
constexpr auto kKeyboard = InputSourceKind::Keyboard;

// What one source does to the fire key before a frame begins.
struct Change {
    InputSourceKind source;
    // True for a press, false for a release.
    bool held;
};

// Per frame: the changes made since the last frame, then what the frame reads.
struct Frame {
    // Applied in order, so a press followed by a release is a tap within one frame gap. An empty
    // list means the sources did nothing.
    std::vector<Change> changes;
    bool held;
    bool pressed;
};

// `what` is printed when a frame fails, to tell which timeline it was.
struct Timeline {
    const char* what;
    std::vector<Frame> frames;
};

// Each inner row reads as changes, held, pressed. In the tap row the key goes down and up before
// the frame begins, so its final state is up, yet the frame must still read held and pressed. The
// press therefore has to be remembered until BeginFrame.
TEST(InputState, HeldAndPressedFollowTheSourcesFrameByFrame) {
    const Timeline timelines[] = {
        {"a hold of several frames is pressed in its first frame only",
         {{{{kTouch, true}}, true, true},
          {{}, true, false},
          {{}, true, false},
          {{{kTouch, false}}, false, false},
          {{}, false, false}}},
        {"a tap shorter than a frame is held and pressed for one frame",
         {{{{kTouch, true}, {kTouch, false}}, true, true}, {{}, false, false}}},
        {"a second source joining a hold is no new press; the key stays held until both let go",
         {{{{kTouch, true}}, true, true},
          {{{kKeyboard, true}}, true, false},
          {{{kTouch, false}}, true, false},
          {{{kKeyboard, false}}, false, false}}},
        {"releasing and pressing again between frames is a new press",
         {{{{kTouch, true}}, true, true},
          {{{kTouch, false}, {kTouch, true}}, true, true},
          {{}, true, false}}},
        {"a release by a source that never held the key changes nothing",
         {{{{kTouch, true}}, true, true}, {{{kKeyboard, false}}, true, false}}},
    };
    for (const Timeline& t : timelines) {
        // A new state for each timeline, so a key left down by one can't hide a press in the next.
        InputState input;
        for (std::size_t f = 0; f < t.frames.size(); ++f) {
            for (const Change& c : t.frames[f].changes) {
                input.SetHeld(VirtualKey::Fire, c.source, c.held);
            }
            // Has to come after the changes: a frame reads what happened before it began.
            input.BeginFrame();
            EXPECT_EQ(input.held(VirtualKey::Fire), t.frames[f].held) << t.what << ", frame " << f;
            EXPECT_EQ(input.pressedThisFrame(VirtualKey::Fire), t.frames[f].pressed)
                << t.what << ", frame " << f;
            EXPECT_FALSE(input.held(VirtualKey::Pause)) << t.what << ": keys are independent";
        }
    }
}

// Clamping happens twice. Touch (0.5, -3) becomes (0.5, -1); adding the keyboard's (0.75, 0.5)
// gives (1.25, -0.5), which is clamped to (1, -0.5). Clamping only the sum would give -1 for y, as
// -3 + 0.5 is -2.5. Unlike keys and look, the stick is read here without a BeginFrame.
TEST(InputState, SticksOfAllSourcesAddUpWithinTheUnitSquare) {
    InputState input;
    input.SetStick(kTouch, {0.5f, -3.0f});
    EXPECT_EQ(input.stick(), vec2(0.5f, -1.0f)) << "one source is clamped";
    input.SetStick(kKeyboard, {0.75f, 0.5f});
    EXPECT_EQ(input.stick(), vec2(1.0f, -0.5f)) << "the sum is clamped";
    // With touch back at zero the keyboard's own value returns in full, so clamping the sum must
    // not change what is stored for a source.
    input.SetStick(kTouch, vec2(0));
    EXPECT_EQ(input.stick(), vec2(0.75f, 0.5f));
}

TEST(InputState, LookDeltasCollectUntilTheFrameAndLastOneFrame) {
    InputState input;
    input.AddLook({2, 1});
    input.AddLook({3, -4});
    EXPECT_EQ(input.look(), vec2(0)) << "not before the frame begins";
    input.BeginFrame();
    EXPECT_EQ(input.look(), vec2(5, -3));
    // No look was added since the last frame, so this one reads zero and doesn't repeat the old
    // delta.
    input.BeginFrame();
    EXPECT_EQ(input.look(), vec2(0));
}

// What the input layer reads in each frame of a scripted run (60 frames a second).
struct ScriptedFrame {
    // The defaults describe a frame without input, written as {} in the expected list.
    bool pauseHeld = false;
    bool pausePressed = false;
    bool switchHeld = false;
    bool switchPressed = false;
    vec2 stick{0};
    vec2 look{0};
};

// Exact comparison works because the expected values, such as 0.5 and -1.5, have exact float
// forms.
bool operator==(const ScriptedFrame& a, const ScriptedFrame& b) {
    return a.pauseHeld == b.pauseHeld && a.pausePressed == b.pausePressed &&
           a.switchHeld == b.switchHeld && a.switchPressed == b.switchPressed &&
           a.stick == b.stick && a.look == b.look;
}

// Used by the test library for failure messages. Each key shows two digits, held then pressed: "P
// 10" is a key held since an earlier frame.
std::ostream& operator<<(std::ostream& out, const ScriptedFrame& f) {
    return out << "P " << f.pauseHeld << f.pausePressed << ", V " << f.switchHeld << f.switchPressed
               << ", stick " << f.stick.x << "," << f.stick.y << ", look " << f.look.x << ","
               << f.look.y;
}

// A command takes effect in the first frame at or after its time. 0.0333 lies between frame 1
// (0.0167 s) and frame 2 (0.03333 s), so V is pressed in frame 2. In the same way 0.0666 falls
// just before frame 4. A duration of 0.05 s covers three frames.
TEST(InputScript, KeyHoldStickAndLookReachTheInputLayerFrameByFrame) {
    ServiceSession s;
    // Frame k (from 0) runs at k/60 s.
    ASSERT_TRUE(
        s.session().AddScript("at 0 hold P 0.05\n"           // frames 0-2
                              "at 0.0333 key V\n"            // frame 2 only
                              "at 0.05 stick 0.5 -2 0.05\n"  // frames 3-5, y clamped to -1
                              "at 0.0666 look 4 -1.5\n"))    // frame 4 only
        << s.session().error();
    const ScriptedFrame p{true, true};
    const ScriptedFrame pHeld{true, false};
    // The two empty frames at the end check that the stick returns to zero when its time is over.
    const ScriptedFrame expected[] = {
        p,
        pHeld,
        {true, false, true, true},
        {false, false, false, false, {0.5f, -1.0f}},
        {false, false, false, false, {0.5f, -1.0f}, {4.0f, -1.5f}},
        {false, false, false, false, {0.5f, -1.0f}},
        {},
        {},
    };
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        // Exactly one frame per step, so what is read next belongs to frame k.
        ASSERT_TRUE(s.session().RunFrames(1)) << s.session().error();
        const InputState& in = s.rt().input();
        const ScriptedFrame read{in.held(VirtualKey::Pause),
                                 in.pressedThisFrame(VirtualKey::Pause),
                                 in.held(VirtualKey::SwitchCamera),
                                 in.pressedThisFrame(VirtualKey::SwitchCamera),
                                 in.stick(),
                                 in.look()};
        EXPECT_EQ(read, expected[k]) << "frame " << k;
    }
}

TEST(InputScript, EveryKeyNameIsAccepted) {
    for (const char* name : {"P", "L", "V", "fire", "ascend", "descend"}) {
        const auto key = ParseVirtualKey(name);
        ASSERT_TRUE(key.has_value()) << name;
        EXPECT_EQ(VirtualKeyName(*key), name);
        // A new session for each name, so a key pressed for an earlier name can't satisfy this
        // check.
        ServiceSession s;
        s.Do(std::string("key ") + name);
        EXPECT_TRUE(s.rt().input().pressedThisFrame(*key)) << name;
    }
    // Names are case-sensitive: "P" and "fire" are keys, "p" and "Fire" are not.
    for (const char* name : {"p", "Fire", "jump", ""}) EXPECT_FALSE(ParseVirtualKey(name)) << name;
}

}  // namespace
}  // namespace deepreef::testing
