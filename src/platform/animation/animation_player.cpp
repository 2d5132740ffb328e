/*
 * Plays a clip once, from its start to its last key, and writes each sampled pose to the tracks'
 * targets. Enabling puts the player on the roster, which calls Advance each frame, but only
 * playing_ lets that call do anything.
 */
#include "platform/animation/animation_player.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void AnimationPlayer::Play() {
    time_ = 0;
    playing_ = true;
    // Shows the first pose at once, not a frame later. A clip of zero length is finished after
    // this single pose.
    ApplyPose();
    if (clip.length() <= 0) playing_ = false;
}

void AnimationPlayer::Advance(float dt) {
    if (!playing_) return;
    const float length = clip.length();
    // Stops exactly on the end: 1.4 plus 0.2 in a clip of 1.5 gives 1.5, and that last pose is
    // applied before playing_ drops.
    time_ = std::min(time_ + dt, length);
    ApplyPose();
    if (time_ >= length) playing_ = false;
}

void AnimationPlayer::ApplyPose() const {
    for (const AnimationTrack& track : clip.tracks) {
        SceneObject* target = track.target.get();
        if (target == nullptr) continue;
        const SampledPose pose = track.Sample(time_);
        Transform& t = target->transform();
        if (pose.position) t.SetLocalPosition(*pose.position);
        if (pose.rotation) t.SetLocalRotation(*pose.rotation);
        if (pose.scale) t.SetLocalScale(*pose.scale);
    }
}

void AnimationPlayer::OnCreate() {
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        AnimationTrack& track = clip.tracks[i];
        const SceneObject* target = track.target.get();
        if (target == nullptr) {
            Log::Error("AnimationPlayer on \"" + object().Path() + "\": track " +
                       std::to_string(i) + " has no target; it does nothing");
            continue;
        }
        if (target == &object() || target->IsDescendantOf(object())) continue;
        Log::Error("AnimationPlayer on \"" + object().Path() + "\": track " + std::to_string(i) +
                   " moves \"" + target->Path() +
                   "\", which is not the player's object or under it; the track is dropped");
        // Only the target is cleared; ApplyPose then skips the track, though its keys still count
        // towards the clip's length.
        track.target.Reset();
    }
}

void AnimationPlayer::OnEnable() {
    // Joins the roster, without which Advance would not be called.
    Animated::OnEnable();
    if (playAutomatically) Play();
}

void AnimationPlayer::Reflect(TypeBuilder<AnimationPlayer>& t) {
    t.field("clip", &AnimationPlayer::clip);
    t.field("playAutomatically", &AnimationPlayer::playAutomatically);
    t.op("Play", &AnimationPlayer::Play);
    t.op("Stop", &AnimationPlayer::Stop);
}

}  // namespace deepreef
