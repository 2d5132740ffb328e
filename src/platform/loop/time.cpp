#include "platform/loop/time.h"

#include "platform/handles/runtime_context.h"

namespace deepreef {

void Clock::BeginFrame(float dt) {
    if (frameCount_ > 0) time_ += deltaTime_;
    ++frameCount_;
    deltaTime_ = dt;
    recent_[recentNext_] = dt;
    recentNext_ = (recentNext_ + 1) % kSmoothingFrames;
    if (recentCount_ < kSmoothingFrames) ++recentCount_;
    float sum = 0;
    for (std::size_t i = 0; i < recentCount_; ++i) sum += recent_[i];
    smoothDeltaTime_ = sum / static_cast<float>(recentCount_);
}

int Clock::TakeDuePhysicsSteps() {
    // Steps are owed for the time up to the end of this frame; a small tolerance keeps a frame
    // that is an exact multiple of the step from losing a step to rounding.
    const double frameEnd = time_ + deltaTime_;
    int steps = 0;
    while (physicsTime_ + fixedStep_ <= frameEnd + 1e-9 && steps < 8) {
        physicsTime_ += fixedStep_;
        ++steps;
    }
    if (steps == 8) physicsTime_ = frameEnd;  // a long stall: drop the steps we cannot catch up
    return steps;
}

float Time::deltaTime() {
    return Current<Clock>().deltaTime();
}
float Time::smoothDeltaTime() {
    return Current<Clock>().smoothDeltaTime();
}
float Time::fixedDeltaTime() {
    return Current<Clock>().fixedDeltaTime();
}
double Time::time() {
    return Current<Clock>().time();
}
std::uint64_t Time::frameCount() {
    return Current<Clock>().frameCount();
}

}  // namespace deepreef
