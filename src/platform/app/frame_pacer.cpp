#include "platform/app/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace deepreef {

void FramePacer::Reset() {
    last_ = Clock::now() -
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kTargetFrame));
}

float FramePacer::NextFrame() {
    if (!vsync_) {
        const auto due = last_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<float>(kTargetFrame));
        std::this_thread::sleep_until(due);
    }
    const Clock::time_point now = Clock::now();
    const float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, kMinFrame, kMaxFrame);
}

}  // namespace deepreef
