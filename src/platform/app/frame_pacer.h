// The window's frame clock: each frame's duration is the real time since the last one, kept
// within [kMinFrame, kMaxFrame] so that a stall (a drag of the window, a debugger) does not throw
// the game forward. Without vsync it sleeps so that frames come no faster than kTargetFrame.
#pragma once

#include <chrono>

namespace deepreef {

class FramePacer {
public:
    static constexpr float kTargetFrame = 1.0f / 60.0f;
    static constexpr float kMinFrame = 1.0f / 1000.0f;
    static constexpr float kMaxFrame = 0.1f;

    explicit FramePacer(bool vsync) : vsync_(vsync) { Reset(); }
    // Starts counting afresh (after a pause in the background).
    void Reset();
    // Waits if needed and returns the duration of the frame about to run.
    float NextFrame();

private:
    using Clock = std::chrono::steady_clock;
    bool vsync_;
    Clock::time_point last_;
};

}  // namespace deepreef
