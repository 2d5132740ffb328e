// Mixes playing clips into one mono stream; the headless backend's engine, and the reference for
// what the device backend does. Sounds are voices from a fixed pool (see voice_pool.h); each
// belongs to a source (an id the caller picks, such as one per audio-source component) whose
// volume it carries, and the master volume scales them all, including those already playing.
//
// Nothing allocates once constructed: playing, stopping and mixing only touch the fixed pool.
// Not thread-safe: call it from one thread. Clips must outlive the voices that play them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_pool.h"

namespace deepreef {

class Mixer {
public:
    static constexpr int kVoiceCount = VoicePool::kSize;

    // Starts `clip` once, overlapping whatever plays, on that source too. kNoVoice (and an error
    // line) for an empty clip or when every voice holds a loop.
    VoiceId PlayOneShot(const AudioClip& clip, float volume, uint32_t sourceId);
    // Starts `clip` repeating until stopped. It replaces a loop that `sourceId` already plays;
    // the source's one-shots go on.
    VoiceId PlayLoop(const AudioClip& clip, float volume, uint32_t sourceId);

    void StopSource(uint32_t sourceId);
    void StopAll();
    // Applies to the source's voices that are playing now and is the volume they keep.
    void SetSourceVolume(uint32_t sourceId, float volume);
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }

    // Writes `frames` mono samples at `sampleRate` to `out` (overwriting it): every voice at its
    // volume times the master volume, resampled by linear interpolation when the clip's rate
    // differs, summed and clamped to -1..1. One-shots that reach their end are freed.
    void Mix(float* out, int frames, int sampleRate);

    bool IsPlaying(VoiceId id) const { return pool_.Find(id) >= 0; }
    bool IsSourcePlaying(uint32_t sourceId) const;
    int PlayingVoiceCount() const;
    // The voice's slot (source, volume, loop) while it plays; nullptr once it has ended.
    [[nodiscard]] const VoiceSlot* FindVoice(VoiceId id) const;

private:
    VoiceId Start(const AudioClip& clip, float volume, uint32_t sourceId, bool loop);
    void MixVoice(int slot, float* out, int frames, int sampleRate);

    struct Playhead {
        const AudioClip* clip = nullptr;
        double position = 0.0;  // in the clip's samples
    };

    VoicePool pool_;
    std::array<Playhead, kVoiceCount> playheads_{};
    float master_ = 1.0f;
};

}  // namespace deepreef
