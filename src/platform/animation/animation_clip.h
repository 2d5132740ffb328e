// A clip of keyframed local-transform tracks. Each track moves one object (the player's own
// object or a descendant); each key sets any of position, rotation (written in content as Euler
// degrees) and scale at its time. A channel interpolates between the neighbouring keys that set
// it — linearly, rotations by spherical interpolation — and holds its first and last values
// before and after them; a channel no key sets is left alone.
//   {"tracks": [{"target": "./Lid", "keys": [{"time": 0, "rotation": [0, 0, 0]},
//                                            {"time": 1.5, "rotation": [-110, 0, 0]}]}]}
#pragma once

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"

namespace deepreef {

struct AnimationKey {
    float time = 0;
    // Unset channels hold NaN (content cannot write NaN).
    vec3 position{std::numeric_limits<float>::quiet_NaN()};
    quat rotation{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    vec3 scale{std::numeric_limits<float>::quiet_NaN()};

    bool hasPosition() const { return !std::isnan(position.x); }
    bool hasRotation() const { return !std::isnan(rotation.w); }
    bool hasScale() const { return !std::isnan(scale.x); }

    static void Reflect(RecordBuilder<AnimationKey>& r);
};

// A local pose, with the channels the keys set.
struct SampledPose {
    std::optional<vec3> position;
    std::optional<quat> rotation;
    std::optional<vec3> scale;
};

struct AnimationTrack {
    ObjectRef target;
    std::vector<AnimationKey> keys;  // in time order

    SampledPose Sample(float time) const;
    float length() const { return keys.empty() ? 0 : keys.back().time; }

    static void Reflect(RecordBuilder<AnimationTrack>& r);
};

struct AnimationClip {
    std::vector<AnimationTrack> tracks;

    // The time of the last key of any track.
    float length() const;

    static void Reflect(RecordBuilder<AnimationClip>& r);
};

}  // namespace deepreef
