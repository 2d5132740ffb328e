/*
 * Maps window events onto the runtime's input state: keys, stick and fire go in under the keyboard
 * source, presses on the UI as pointers. A left click, touch or Back press is offered to the
 * advert first, and one it takes goes no further. Mouse remembers in firing_ or mousePointer_ what
 * a left press became, so that the release ends that same thing wherever the cursor is by then.
 * Going to the background lets go of the held controls before the runtime is told.
 */
#include "platform/app/desktop_controls.h"

#include <optional>

#include "platform/device/screen.h"
#include "platform/headless/screen_input.h"
#include "platform/log/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/touch_look_area.h"
#include "platform/ui/ui_system.h"

namespace deepreef {
namespace {

std::optional<VirtualKey> VirtualKeyOf(DesktopKey key) {
    switch (key) {
        case DesktopKey::Ascend:
            return VirtualKey::Ascend;
        case DesktopKey::Descend:
            return VirtualKey::Descend;
        case DesktopKey::Pause:
            return VirtualKey::Pause;
        case DesktopKey::NextView:
            return VirtualKey::NextView;
        case DesktopKey::SwitchCamera:
            return VirtualKey::SwitchCamera;
        case DesktopKey::Back:
            return VirtualKey::Back;
        default:
            return std::nullopt;
    }
}

}  // namespace

void DesktopControls::Key(DesktopKey key, bool down) {
    // Only the press is offered; the release passes on and clears a Back held from before an
    // advert came up.
    if (key == DesktopKey::Back && down && AdvertTakesBackKey(*runtime_)) return;
    if (const std::optional<VirtualKey> v = VirtualKeyOf(key)) {
        runtime_->input().SetHeld(*v, InputSourceKind::Keyboard, down);
        return;
    }
    // The keys left over are Up, Down, Left and Right, 0 to 3, the order of directions_. A new
    // DesktopKey without a case in VirtualKeyOf would index past the four.
    directions_[static_cast<std::size_t>(key)] = down;
    UpdateStick();
}

void DesktopControls::UpdateStick() {
    vec2 axes(static_cast<float>(directions_[3]) - static_cast<float>(directions_[2]),
              static_cast<float>(directions_[0]) - static_cast<float>(directions_[1]));
    // Up and Right together give (1, 1), cut to about (0.71, 0.71), so diagonals are no stronger;
    // opposite keys cancel to 0, which is never normalized.
    if (glm::length(axes) > 1) axes = glm::normalize(axes);
    runtime_->input().SetStick(InputSourceKind::Keyboard, axes);
}

void DesktopControls::Mouse(MouseButton button, bool down, vec2 position) {
    if (button == MouseButton::Right) {
        looking_ = down;
        return;
    }
    InputState& input = runtime_->input();
    if (!down) {
        if (firing_) input.SetHeld(VirtualKey::Fire, InputSourceKind::Keyboard, false);
        if (mousePointer_) input.pointers().Push({kMousePointer, PointerPhase::Up, position});
        firing_ = mousePointer_ = false;
        return;
    }
    if (AdvertTakesTouch(*runtime_, position)) return;
    const UiHit hit = runtime_->ui().HitTest(runtime_->scenes(), position);
    const bool onLookArea =
        hit.handler != nullptr && dynamic_cast<TouchLookArea*>(hit.handler) != nullptr;
    if (hit.object == nullptr || onLookArea) {
        firing_ = true;
        input.SetHeld(VirtualKey::Fire, InputSourceKind::Keyboard, true);
    } else {
        mousePointer_ = true;
        input.pointers().Push({kMousePointer, PointerPhase::Down, position});
    }
}

void DesktopControls::MouseMove(vec2 position, vec2 delta) {
    if (mousePointer_)
        runtime_->input().pointers().Push({kMousePointer, PointerPhase::Move, position});
    // Screen y grows downwards, hence the sign: a move of (40, -20) pixels adds (10, 5) degrees.
    if (looking_) runtime_->input().AddLook(vec2(delta.x, -delta.y) * kLookDegreesPerPixel);
}

void DesktopControls::Touch(int finger, PointerPhase phase, vec2 position) {
    if (phase == PointerPhase::Down && AdvertTakesTouch(*runtime_, position)) return;
    // Finger ids start at 1 because 0 is kMousePointer.
    runtime_->input().pointers().Push({finger + 1, phase, position});
}

void DesktopControls::Resize(int width, int height, ScreenOrientation held) {
    if (width <= 0 || height <= 0) return;
    const bool landscape = width >= height;
    const bool heldLandscape =
        held == ScreenOrientation::LandscapeLeft || held == ScreenOrientation::LandscapeRight;
    const bool heldPortrait =
        held == ScreenOrientation::Portrait || held == ScreenOrientation::PortraitUpsideDown;
    ScreenOrientation orientation =
        landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    // A 1080 by 1920 window held PortraitUpsideDown keeps that; held LandscapeLeft it becomes
    // Portrait. A square counts as landscape.
    if ((landscape && heldLandscape) || (!landscape && heldPortrait)) orientation = held;
    Screen::Resize(width, height, orientation);
}

void DesktopControls::ReleaseAll() {
    InputState& input = runtime_->input();
    for (int k = 0; k < static_cast<int>(VirtualKey::Count); ++k) {
        input.SetHeld(static_cast<VirtualKey>(k), InputSourceKind::Keyboard, false);
    }
    if (mousePointer_) {
        // The Up needs a position and no mouse event supplies one here, so the capture's last is
        // used, read before the Up is pushed.
        const PointerCapture* capture = input.pointers().FindCapture(kMousePointer);
        input.pointers().Push({kMousePointer, PointerPhase::Up,
                               capture != nullptr ? capture->lastPosition : vec2(0)});
    }
    directions_ = {};
    UpdateStick();
    firing_ = mousePointer_ = looking_ = false;
}

void DesktopControls::EnterBackground() {
    // One trip to the background can bring several events; only the first acts.
    if (background_) return;
    background_ = true;
    ReleaseAll();
    runtime_->OnBackground();
    Log::Info("app: in the background; the game waits");
}

void DesktopControls::EnterForeground() {
    // Controls released on the way out stay released until new input arrives.
    if (!background_) return;
    background_ = false;
    runtime_->OnForeground();
    Log::Info("app: back in the foreground");
}

void DesktopControls::CloseWindow() {
    runtime_->RequestQuit();
}

}  // namespace deepreef
