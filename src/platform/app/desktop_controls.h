// Keyboard, mouse and touch in a window, translated for the runtime:
//   W A S D / arrows   the movement stick (keyboard source)
//   Space / Shift      ascend / descend;  P, L, V  pause, next view, camera switch
//   right-button drag  looks around (drag up looks up)
//   left button        a touch on the UI where it lands on a widget; elsewhere (or on a look
//                      area) it fires while held
//   touches            touches on the UI (each finger its own pointer)
//   Escape / back      the back key: skips or closes the advert on screen by the control it
//                      shows; with no advert, the touch-input layer's Back key
// While an advert covers the screen, a press or touch answers the advert instead (its skip or
// close control, or the advert itself; headless/screen_input.h has the rule, which headless
// runs share). Window events: a new size goes
// to Screen::Resize; going to the background commits the store and lets every held control go;
// closing the window asks the runtime to quit.
// No SDL here: the event pump (event_pump.h) turns SDL's events into these calls.
#pragma once

#include <array>

#include "platform/device/screen.h"
#include "platform/input/input_state.h"
#include "platform/math/math.h"

namespace deepreef {

class Runtime;

enum class DesktopKey {
    Up,
    Down,
    Left,
    Right,
    Ascend,
    Descend,
    Pause,
    NextView,
    SwitchCamera,
    Back
};
enum class MouseButton { Left, Right };

class DesktopControls {
public:
    static constexpr float kLookDegreesPerPixel = 0.25f;
    static constexpr int kMousePointer = 0;

    explicit DesktopControls(Runtime& runtime) : runtime_(&runtime) {}

    void Key(DesktopKey key, bool down);
    // Positions in screen pixels (y down).
    void Mouse(MouseButton button, bool down, vec2 position);
    void MouseMove(vec2 position, vec2 delta);
    // `finger`: a small number naming the finger while it is down.
    void Touch(int finger, PointerPhase phase, vec2 position);

    // `held`: how the device says it is held, taken when it agrees with the shape (portrait or
    // landscape); otherwise, and on a desktop, which has no say, the shape decides.
    void Resize(int width, int height, ScreenOrientation held = ScreenOrientation::Unknown);
    void EnterBackground();
    void EnterForeground();
    bool inBackground() const { return background_; }
    void CloseWindow();

private:
    void UpdateStick();
    void ReleaseAll();

    Runtime* runtime_;
    std::array<bool, 4> directions_{};  // up, down, left, right
    bool firing_ = false;
    bool mousePointer_ = false;  // the left button is down on the UI
    bool looking_ = false;
    bool background_ = false;
};

}  // namespace deepreef
