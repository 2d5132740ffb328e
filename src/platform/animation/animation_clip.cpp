/*
 * Works out a track's pose at a given time and describes the clip types for reflection, with
 * checks on the keys that content supplies. Sampling searches the same key list once per channel,
 * so position, rotation and scale can be keyed at different times. The search and the length both
 * rely on time order, which the track's check demands.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>

namespace deepreef {
namespace {

// The value of one channel at `time`: between the neighbouring keys that set it, clamped to the
// first and last of them.
template <class V, class Has, class Get, class Blend>
std::optional<V> SampleChannel(const std::vector<AnimationKey>& keys, float time, Has has, Get get,
                               Blend blend) {
    // The latest key so far that sets this channel and lies before `time`.
    const AnimationKey* before = nullptr;
    for (const AnimationKey& k : keys) {
        if (!has(k)) continue;
        if (k.time >= time) {
            // Before the channel's first key its value is held. The second test keeps a zero span
            // away from the division below.
            if (before == nullptr || k.time <= before->time) return get(k);
            // With keys at 0 and 1.5, time 0.6 gives a weight of 0.4, so a turn from 0 to -110
            // degrees about one axis stands at -44. Where two keys share a time, that exact time
            // yields the first, and anything later blends from the second.
            return blend(get(*before), get(k), (time - before->time) / (k.time - before->time));
        }
        before = &k;
    }
    if (before == nullptr) return std::nullopt;
    return get(*before);
}

}  // namespace

SampledPose AnimationTrack::Sample(float time) const {
    auto lerp = [](vec3 a, vec3 b, float t) { return glm::mix(a, b, t); };
    return {
        SampleChannel<vec3>(
            keys, time, [](const AnimationKey& k) { return k.hasPosition(); },
            [](const AnimationKey& k) { return k.position; }, lerp),
        SampleChannel<quat>(
            keys, time, [](const AnimationKey& k) { return k.hasRotation(); },
            [](const AnimationKey& k) { return k.rotation; },
            [](quat a, quat b, float t) { return glm::slerp(a, b, t); }),
        SampleChannel<vec3>(
            keys, time, [](const AnimationKey& k) { return k.hasScale(); },
            [](const AnimationKey& k) { return k.scale; }, lerp),
    };
}

// Zero for a clip without tracks or with all its keys at time 0.
float AnimationClip::length() const {
    float longest = 0;
    for (const AnimationTrack& t : tracks) longest = std::max(longest, t.length());
    return longest;
}

void AnimationKey::Reflect(RecordBuilder<AnimationKey>& r) {
    r.name("AnimationKey");
    r.field("time", &AnimationKey::time);
    r.field("position", &AnimationKey::position);
    r.field("rotation", &AnimationKey::rotation);
    r.field("scale", &AnimationKey::scale);
    r.check([](const void* record, const std::vector<std::string>&,
               const TypeRegistry&) -> std::string {
        const auto& k = *static_cast<const AnimationKey*>(record);
        if (k.time < 0) return "a key's time cannot be negative";
        // Such a key would move nothing, yet as the last one it would still lengthen the clip.
        if (!k.hasPosition() && !k.hasRotation() && !k.hasScale()) {
            return "a key sets none of position, rotation and scale";
        }
        return {};
    });
}

void AnimationTrack::Reflect(RecordBuilder<AnimationTrack>& r) {
    r.name("AnimationTrack");
    r.field("target", &AnimationTrack::target);
    r.field("keys", &AnimationTrack::keys);
    r.check([](const void* record, const std::vector<std::string>&,
               const TypeRegistry&) -> std::string {
        const auto& keys = static_cast<const AnimationTrack*>(record)->keys;
        // Finds the first key earlier than its predecessor: times 0, 1, 0.5 report key 2. Equal
        // times pass.
        const auto disorder = std::is_sorted_until(
            keys.begin(), keys.end(),
            [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
        if (disorder != keys.end()) {
            return "keys must be in time order (key " + std::to_string(disorder - keys.begin()) +
                   " is earlier than the key before it)";
        }
        return {};
    });
}

void AnimationClip::Reflect(RecordBuilder<AnimationClip>& r) {
    r.name("AnimationClip");
    r.field("tracks", &AnimationClip::tracks);
}

}  // namespace deepreef
