// The window's frame clock: each frame's duration is the real time since the last one, kept
// within [kMinFrame, kMaxFrame] so that a stall (a drag of the window, a debugger) does not throw
// the game forward.
//
// Frames come no faster than the display refreshes: a frame never starts sooner than one display
// period after the last. With vsync the swap should do that waiting, and then the pacer finds the
// period over and does not sleep; where the swap returns at once (SDL's offscreen driver, some
// phones) or there is no vsync, the pacer sleeps out the rest of the period, so that the loop
// does not spin at whatever the CPU allows and fill every core.
#pragma once

#include <chrono>

namespace deepreef {

// What the pacer reads the time from and sleeps on; tests give it a fake one.
class PacerClock {
public:
    virtual ~PacerClock() = default;
    virtual double Now() = 0;  // seconds, from any fixed origin
    virtual void SleepUntil(double seconds) = 0;
};

// The real clock: std::chrono::steady_clock and a sleep of this thread.
class SteadyPacerClock final : public PacerClock {
public:
    double Now() override;
    void SleepUntil(double seconds) override;
};

class FramePacer {
public:
    static constexpr float kDefaultDisplayRate = 60.0f;
    static constexpr float kMinFrame = 1.0f / 1000.0f;
    static constexpr float kMaxFrame = 0.1f;

    // `displayRate` in frames per second; 0 or less (a display that does not say) means
    // kDefaultDisplayRate. The clock must outlive the pacer.
    FramePacer(float displayRate, PacerClock& clock);
    // With the real clock.
    explicit FramePacer(float displayRate);
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // Starts counting afresh (after a pause in the background).
    void Reset();
    // Waits if needed and returns the duration of the frame about to run.
    float NextFrame();

    double period() const { return period_; }

private:
    PacerClock& clock_;
    SteadyPacerClock steadyClock_;
    double period_;
    double last_ = 0.0;
};

}  // namespace deepreef
