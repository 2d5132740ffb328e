// The device screen: its size in pixels, its orientation and the sleep timeout. A change of size
// or orientation notifies every running component (OnScreenRectChanged), as a change of each
// on-screen rectangle would.
#pragma once

namespace deepreef {

enum class ScreenOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3,
                               LandscapeRight = 4 };

// The sleep timeout value that keeps the screen on.
inline constexpr int kNeverSleep = -1;

class ScreenState {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    ScreenOrientation orientation() const { return orientation_; }
    int sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int value) { sleepTimeout_ = value; }
    // Returns true when something changed (the caller then sends the notices).
    bool Resize(int width, int height, ScreenOrientation orientation);

private:
    int width_ = 1280;
    int height_ = 720;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    int sleepTimeout_ = -2;  // the system's own setting
};

// Game-code access to the current runtime's screen.
struct Screen {
    static int width();
    static int height();
    static ScreenOrientation orientation();
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
    // Applies a new size/orientation and notifies the running components when it changed.
    static void Resize(int width, int height, ScreenOrientation orientation);
};

}  // namespace deepreef
