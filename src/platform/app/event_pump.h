// The window's input source: each frame's input phase drains SDL's event queue into the desktop
// controls (desktop_controls.h), with mouse positions scaled from window to framebuffer pixels.
#pragma once

#include "platform/app/desktop_controls.h"
#include "platform/runtime/runtime.h"

namespace deepreef {

class GlWindow;

class EventPump : public InputSource {
public:
    EventPump(Runtime& runtime, const GlWindow& window) : controls_(runtime), window_(&window) {}

    void PollInput(Runtime& runtime) override;
    // Sleeps on the event queue while the app is in the background (returns once it is back, or
    // the window was closed).
    void WaitForForeground(Runtime& runtime);
    bool inBackground() const { return controls_.inBackground(); }
    DesktopControls& controls() { return controls_; }
    // How the device says it is held (phones and their browsers say; desktops do not): applied
    // now and to every later size.
    void SetHeldOrientation(ScreenOrientation held);

private:
    void Handle(const void* sdlEvent);

    DesktopControls controls_;
    const GlWindow* window_;
    ScreenOrientation held_ = ScreenOrientation::Unknown;
};

}  // namespace deepreef
