/*
 * Paces the loop by sleeping until one display period after the last frame, then measuring the
 * time that really passed.
 */
#include "platform/app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace deepreef {
namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

double SteadyPacerClock::Now() {
    return Seconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyPacerClock::SleepUntil(double seconds) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds))));
}

FramePacer::FramePacer(float displayRate, PacerClock& clock)
    : clock_(clock), period_(1.0 / (displayRate > 0.0f ? displayRate : kDefaultDisplayRate)) {
    Reset();
}

FramePacer::FramePacer(float displayRate) : FramePacer(displayRate, steadyClock_) {}

void FramePacer::Reset() {
    // Backdated by one period, so a frame asked for at once does not sleep and lasts about a
    // period.
    last_ = clock_.Now() - period_;
}

float FramePacer::NextFrame() {
    clock_.SleepUntil(last_ + period_);
    const double now = clock_.Now();
    const double seconds = now - last_;
    last_ = now;
    // last_ keeps the true time: a 2 s stall returns 0.1 and the rest is dropped.
    return std::clamp(static_cast<float>(seconds), kMinFrame, kMaxFrame);
}

}  // namespace deepreef
