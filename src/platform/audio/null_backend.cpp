/*
 * Plays voices without a device by running the mixer into a scratch block that nobody reads. Time
 * passes only through Advance, which turns the clock into a count of frames due and mixes those
 * not yet accounted for. Voices and their volumes live in the mixer; being closed or paused only
 * holds back the mixing.
 */
#include "platform/audio/null_backend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace deepreef {

bool NullAudioBackend::Open() {
    open_ = true;
    mixer_.SetMasterVolume(MasterVolume());
    return true;
}

void NullAudioBackend::Close() {
    mixer_.StopAll();
    open_ = false;
}

bool NullAudioBackend::IsSourcePlaying(uint32_t sourceId) const {
    return mixer_.IsSourcePlaying(sourceId);
}

float NullAudioBackend::VoiceGain(VoiceId voice) const {
    const VoiceSlot* slot = mixer_.FindVoice(voice);
    return slot != nullptr ? slot->volume * mixer_.MasterVolume() : 0.0f;
}

void NullAudioBackend::Advance(double seconds) {
    // Written this way round so that NaN is refused too.
    if (!(seconds >= 0.0)) {
        Log::Error("audio: cannot advance the silent backend by " + std::to_string(seconds) + " s");
        return;
    }
    time_ += seconds;
    // Frames are counted from the start of the clock, so many short steps mix exactly as much
    // as one long one.
    const auto due = static_cast<uint64_t>(std::llround(time_ * kSampleRate));
    uint64_t remaining = due > mixedFrames_ ? due - mixedFrames_ : 0;
    // Moves on even when closed or paused, so that time is not mixed in a burst afterwards.
    mixedFrames_ = std::max(due, mixedFrames_);
    if (!open_ || paused()) return;
    // Ends early once no voice plays, as the rest would be silence.
    while (remaining > 0 && mixer_.PlayingVoiceCount() > 0) {
        const int frames = static_cast<int>(std::min<uint64_t>(remaining, kBlockFrames));
        mixer_.Mix(block_.data(), frames, kSampleRate);
        remaining -= static_cast<uint64_t>(frames);
    }
}

VoiceId NullAudioBackend::StartVoice(const AudioClip& clip, float volume, uint32_t sourceId,
                                     bool loop) {
    return loop ? mixer_.PlayLoop(clip, volume, sourceId)
                : mixer_.PlayOneShot(clip, volume, sourceId);
}

void NullAudioBackend::ApplySourceVolume(uint32_t sourceId, float volume) {
    mixer_.SetSourceVolume(sourceId, volume);
}

}  // namespace deepreef
