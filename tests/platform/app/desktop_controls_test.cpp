// The window's keyboard, mouse and touch, as the desktop controls hand them to the runtime.
#include <gtest/gtest.h>

#include "platform/app/desktop_controls.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/device/screen.h"
#include "platform/render/advert_overlay.h"
#include "platform/scene/world.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

// Keeps the touches in the order they arrive and does nothing else. The advert stays up after
// being answered, so tests take it down with screen.Remove() while the owner, a local variable,
// still exists.
class RecordingAdvert : public AdvertOwner {
public:
    void OnAdvertTouch(AdvertTouch touch) override { touches.push_back(touch); }
    std::vector<AdvertTouch> touches;
};

// Loads a canvas with a 100 x 100 button in one corner, which covers (50, 50), and a look area
// over the right half of the screen. Tests feed window events to controls_ and read the result
// from input(); both belong to the same runtime.
class DesktopInput : public RuntimeFixture {
protected:
    DesktopInput() {
        LoadSceneText(
            R"({"objects": [{"name": "UI", "components": [{"type": "Canvas", "scaleMode": "ConstantPixelSize"}],
            "children": [
              {"name": "Btn", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [0, 0], "sizeDelta": [100, 100]}, {"type": "Image"}, {"type": "Button"}]},
              {"name": "Look", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
                 "sizeDelta": [0, 0]}, {"type": "TouchLookArea"}]}]}]})");
        Frames(15);  // a button takes touches once it has been shown for 0.25 s
    }
    InputState& input() { return rt().input(); }
    DesktopControls controls_{rt()};
};

TEST_F(DesktopInput, KeysDriveTheStickAndTheVirtualKeys) {
    controls_.Key(DesktopKey::Up, true);
    controls_.Key(DesktopKey::Right, true);
    // Two keys held together give a diagonal of length 1, not (1, 1), so each axis is 1 / √2 =
    // 0.7071. The stick follows each key event directly; no frame is run before reading it.
    EXPECT_NEAR(input().stick().x, 0.7071f, 1e-4);
    EXPECT_NEAR(input().stick().y, 0.7071f, 1e-4);
    controls_.Key(DesktopKey::Up, false);
    controls_.Key(DesktopKey::Left, true);
    EXPECT_EQ(input().stick(), vec2(0)) << "left and right cancel";
    // Left has been held all along, so letting Right go leaves (-1, 0). The stick is worked out
    // from the keys still down, not from the last event.
    controls_.Key(DesktopKey::Right, false);
    EXPECT_EQ(input().stick(), vec2(-1, 0));

    struct Case {
        DesktopKey key;
        VirtualKey virtualKey;
    };
    for (const Case& c : {Case{DesktopKey::Ascend, VirtualKey::Ascend},
                          Case{DesktopKey::Descend, VirtualKey::Descend},
                          Case{DesktopKey::Pause, VirtualKey::Pause},
                          Case{DesktopKey::NextView, VirtualKey::NextView},
                          Case{DesktopKey::SwitchCamera, VirtualKey::SwitchCamera},
                          Case{DesktopKey::Back, VirtualKey::Back}}) {
        controls_.Key(c.key, true);
        // Buttons are read per frame, unlike the stick: one frame after the key goes down it
        // counts as pressed, and one frame after it comes up it is no longer held.
        Frames(1);
        EXPECT_TRUE(input().pressedThisFrame(c.virtualKey)) << VirtualKeyName(c.virtualKey);
        controls_.Key(c.key, false);
        Frames(1);
        EXPECT_FALSE(input().held(c.virtualKey)) << VirtualKeyName(c.virtualKey);
    }
}

TEST_F(DesktopInput, LeftButtonTouchesTheUiOnAWidgetAndFiresElsewhere) {
    controls_.Mouse(MouseButton::Left, true, {50, 50});
    Frames(1);
    EXPECT_TRUE(World::Find("UI/Btn")->GetComponent<Button>()->pressed())
        << "the button is under the mouse";
    // One press must not do both: a click taken by the button does not fire as well.
    EXPECT_FALSE(input().held(VirtualKey::Fire));
    controls_.Mouse(MouseButton::Left, false, {50, 50});
    Frames(1);
    EXPECT_FALSE(World::Find("UI/Btn")->GetComponent<Button>()->pressed());

    // The look area takes part in touch input, but to the left button it counts as empty screen,
    // so a click there fires too.
    for (const vec2 at : {vec2(300, 300), vec2(1000, 300)}) {  // empty screen, then the look area
        controls_.Mouse(MouseButton::Left, true, at);
        Frames(1);
        EXPECT_TRUE(input().held(VirtualKey::Fire)) << at.x;
        controls_.Mouse(MouseButton::Left, false, at);
        Frames(1);
        EXPECT_FALSE(input().held(VirtualKey::Fire)) << at.x;
    }
}

TEST_F(DesktopInput, RightButtonDragLooksAround) {
    // This movement comes before the button is down and must not be saved up; otherwise the look
    // below would be 80 pixels across instead of 40.
    controls_.MouseMove({500, 300}, {40, 0});
    Frames(1);
    EXPECT_EQ(input().look(), vec2(0)) << "moving without the button does not look";
    controls_.Mouse(MouseButton::Right, true, {500, 300});
    controls_.MouseMove({540, 280}, {40, -20});
    Frames(1);
    // The vertical sign is turned over: a mouse delta of -20 gives a look of +20. Both axes use
    // the same degrees per pixel.
    EXPECT_EQ(input().look(), vec2(40, 20) * DesktopControls::kLookDegreesPerPixel)
        << "drag up looks up";
}

TEST_F(DesktopInput, AnAdvertOnScreenTakesThePressInsteadOfTheGame) {
    RecordingAdvert owner;
    AdvertScreen& screen = rt().services().screen();
    const double now = rt().clock().time();
    screen.Put({AdvertSource::RewardedVideo, "video", now, 10, true}, owner);
    const vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // Lays the advert out from the same advert, countdown and screen size that the runtime has, to
    // find where its skip control lies instead of fixing a position in the test.
    const AdvertLayout layout = LayOutAdvert(*screen.current(), screen.CountdownLeft(now), size);
    // The skip control is optional in a layout and is dereferenced next, so the test has to stop
    // here if there is none.
    ASSERT_TRUE(layout.skip);
    controls_.Mouse(MouseButton::Left, true, layout.skip->center());
    // The finger lands on the game's button but outside the skip control, so it counts as a touch
    // on the advert itself. Mouse and finger take the same path, and the owner sees them in order:
    // Skip, then Advert.
    controls_.Touch(3, PointerPhase::Down, {50, 50});
    Frames(1);
    EXPECT_EQ(owner.touches, (std::vector<AdvertTouch>{AdvertTouch::Skip, AdvertTouch::Advert}));
    EXPECT_FALSE(input().held(VirtualKey::Fire));
    EXPECT_FALSE(World::Find("UI/Btn")->GetComponent<Button>()->pressed())
        << "the button under the advert is not touched";
    // The advert refers to owner, which is destroyed when the test ends, so it has to come off the
    // screen first.
    screen.Remove();
}

TEST_F(DesktopInput, EscapeAnswersTheAdvertByTheControlItShows) {
    AdvertScreen& screen = rt().services().screen();
    const double now = rt().clock().time();
    // The last field decides the answer: true is answered with Skip, false with Close, whatever
    // the number before it (30 and 0 both give Close).
    const struct {
        AdvertOnScreen advert;
        AdvertTouch answer;
    } cases[] = {
        {{AdvertSource::RewardedVideo, "video", now, 10, true}, AdvertTouch::Skip},
        {{AdvertSource::RewardedVideo, "rewardedVideo", now, 30, false}, AdvertTouch::Close},
        {{AdvertSource::NetworkB, "unit", now, 0, false}, AdvertTouch::Close},
    };
    for (const auto& c : cases) {
        // A new owner for each advert starts with no touches, so the exact comparison below sees
        // this case alone.
        RecordingAdvert owner;
        screen.Put(c.advert, owner);
        controls_.Key(DesktopKey::Back, true);
        Frames(1);
        EXPECT_FALSE(input().pressedThisFrame(VirtualKey::Back))
            << c.advert.placement << ": the advert took the key, the game does not see it";
        controls_.Key(DesktopKey::Back, false);
        // Checked after the key has come up as well: the press gives exactly one answer and the
        // release adds none.
        EXPECT_EQ(owner.touches, std::vector<AdvertTouch>{c.answer}) << c.advert.placement;
        screen.Remove();
    }
}

// A phone's browser says how the device is held; that is taken when it fits the shape, since a
// desktop browser's window can be tall on a wide screen.
TEST_F(DesktopInput, HowTheDeviceIsHeldSetsTheOrientationWhenItFitsTheShape) {
    using O = ScreenOrientation;
    struct Case {
        int width, height;
        O held, expected;
    };
    // The last three rows do not fit. A tall window held as landscape becomes Portrait, while a
    // wide one held as portrait, or not known, becomes LandscapeLeft.
    for (const Case& c : {Case{720, 1280, O::PortraitUpsideDown, O::PortraitUpsideDown},
                          Case{720, 1280, O::Portrait, O::Portrait},
                          Case{1280, 720, O::LandscapeRight, O::LandscapeRight},
                          Case{1280, 720, O::LandscapeLeft, O::LandscapeLeft},
                          Case{720, 1280, O::LandscapeRight, O::Portrait},
                          Case{1280, 720, O::PortraitUpsideDown, O::LandscapeLeft},
                          Case{1280, 720, O::Unknown, O::LandscapeLeft}}) {
        controls_.Resize(c.width, c.height, c.held);
        EXPECT_EQ(Screen::orientation(), c.expected)
            << c.width << "x" << c.height << " held " << static_cast<int>(c.held);
    }
}

TEST_F(DesktopInput, WindowEventsReachTheRuntime) {
    // Without a word on how the device is held, the shape alone decides: taller than wide is
    // Portrait, wider than tall is LandscapeLeft.
    controls_.Resize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    controls_.Resize(1600, 900);
    EXPECT_EQ(Screen::height(), 900);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);

    const AudioClip* click = AudioClip::FindAsset("click");
    ASSERT_NE(click, nullptr);
    AudioBackend& audio = rt().audio();
    audio.PlayOneShot(*click, 1, 7);
    controls_.Key(DesktopKey::Up, true);
    controls_.Key(DesktopKey::Ascend, true);
    // Neither key is released by the test. Going to the background has to let them go itself,
    // since a window that has lost the focus may never see the key come up.
    controls_.EnterBackground();
    EXPECT_TRUE(controls_.inBackground());
    EXPECT_EQ(input().stick(), vec2(0)) << "going away lets every control go";
    EXPECT_FALSE(input().held(VirtualKey::Ascend));
    EXPECT_TRUE(audio.paused());
    // Ten seconds is far longer than the click, so source 7 can still be playing only if paused
    // sound does not move on. The same step after EnterForeground lets it finish.
    audio.Advance(10);
    EXPECT_TRUE(audio.IsSourcePlaying(7)) << "a paused sound keeps its place";
    controls_.EnterForeground();
    EXPECT_FALSE(controls_.inBackground());
    EXPECT_FALSE(audio.paused());
    audio.Advance(10);
    EXPECT_FALSE(audio.IsSourcePlaying(7)) << "and plays out once the game is back";

    EXPECT_FALSE(rt().quitRequested());
    // Closing the window only raises a request that the runtime reports; the runtime is still
    // there to be asked afterwards.
    controls_.CloseWindow();
    EXPECT_TRUE(rt().quitRequested());
}

}  // namespace
}  // namespace deepreef::testing
