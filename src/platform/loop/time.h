// Frame time: the frame's duration, a smoothed duration (the average of recent frames), the fixed
// physics step and the elapsed time. During physics steps the frame duration reads as the fixed
// step.
#pragma once

#include <array>
#include <cstdint>

namespace deepreef {

class Clock {
public:
    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr std::size_t kSmoothingFrames = 8;

    // Starts a frame of `dt` seconds.
    void BeginFrame(float dt);
    void BeginPhysicsStep() { inPhysicsStep_ = true; }
    void EndPhysicsStep() { inPhysicsStep_ = false; }

    float deltaTime() const { return inPhysicsStep_ ? fixedStep_ : deltaTime_; }
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float fixedDeltaTime() const { return fixedStep_; }
    void SetFixedDeltaTime(float step) { fixedStep_ = step; }
    // Seconds since the first frame, at the start of this frame.
    double time() const { return time_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Physics steps owed by the time that has passed; the caller runs them.
    int TakeDuePhysicsSteps();

private:
    float deltaTime_ = 0;
    float smoothDeltaTime_ = 0;
    float fixedStep_ = kDefaultFixedStep;
    double time_ = 0;
    double physicsTime_ = 0;
    std::uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
    std::array<float, kSmoothingFrames> recent_{};
    std::size_t recentCount_ = 0;
    std::size_t recentNext_ = 0;
};

// Read access for game code, through the current runtime's clock.
struct Time {
    static float deltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static std::uint64_t frameCount();
};

}  // namespace deepreef
