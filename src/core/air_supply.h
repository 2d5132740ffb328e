// The air supply's drain, shared by both level controllers. The air falls by a fixed amount for
// each 1/60 s spent under water, so a full tank (1.0) lasts 20,000 such steps, about 5 minutes
// 33 seconds, at any frame rate; at 60 frames a second that is one step a frame.
#pragma once

namespace deepreef {

inline constexpr float kAirPerStep = 0.00005f;
inline constexpr float kAirStepSeconds = 1.0f / 60.0f;

// The air a frame of `frameSeconds` under water takes. A frame of exactly 1/60 s takes exactly
// kAirPerStep.
[[nodiscard]] constexpr float AirDrainOver(float frameSeconds) {
    return kAirPerStep * (frameSeconds / kAirStepSeconds);
}

}  // namespace deepreef
