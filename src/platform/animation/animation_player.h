// Plays one clip, its default clip, on its object and the object's descendants. Play() starts it
// from the beginning (the start pose is set at once); the frame's animation step moves it on by
// the frame time, and it stops on its last key, leaving that pose. With playAutomatically it
// plays each time it starts running (its object becomes active in the scene).
#pragma once

#include "platform/animation/animated.h"
#include "platform/animation/animation_clip.h"

namespace deepreef {

class AnimationPlayer : public Animated {
public:
    AnimationClip clip;
    bool playAutomatically = false;

    void Play();
    // Stops where it is, keeping the current pose.
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return time_; }

    void Advance(float dt) override;
    // Drops (with an error) tracks that would move an object outside the player's own tree.
    void OnCreate() override;
    void OnEnable() override;

    static void Reflect(TypeBuilder<AnimationPlayer>& t);

private:
    void ApplyPose() const;

    float time_ = 0;
    bool playing_ = false;
};

}  // namespace deepreef
