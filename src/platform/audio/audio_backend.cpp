/*
 * Checks requests before they reach a concrete backend through its virtual methods. Both kinds of
 * play share one path, which refuses a closed backend, brings the volume into range, starts a
 * voice and records it. The master volume and the pause state are held here, and a factory picks
 * the backend.
 */
#include "platform/audio/audio_backend.h"

#include "platform/audio/audio_volume.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/null_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/log/log.h"

namespace deepreef {

VoiceId AudioBackend::PlayOneShot(const AudioClip& clip, float volume, uint32_t sourceId) {
    return Play(clip, volume, sourceId, false);
}

VoiceId AudioBackend::PlayLoop(const AudioClip& clip, float volume, uint32_t sourceId) {
    return Play(clip, volume, sourceId, true);
}

VoiceId AudioBackend::Play(const AudioClip& clip, float volume, uint32_t sourceId, bool loop) {
    if (!IsOpen()) {
        Log::Error("audio: '" + clip.name + "' played while the " + std::string(Name()) +
                   " backend is closed; not played");
        return kNoVoice;
    }
    const float valid = ValidVolume(volume, "volume", clip.name);
    const VoiceId voice = StartVoice(clip, valid, sourceId, loop);
    // Plays that got no voice are not recorded. The limit equals the room reserved in the
    // constructor, so the vector never grows.
    if (voice != kNoVoice && plays_.size() < kMaxRecordedPlays) {
        plays_.push_back({clip.name, valid, master_, sourceId, loop, Now()});
    }
    return voice;
}

void AudioBackend::StopSource(uint32_t sourceId) {
    if (IsOpen()) StopVoices(sourceId);
}

void AudioBackend::SetSourceVolume(uint32_t sourceId, float volume) {
    // A bad value is reported even while closed, but unlike the master volume it is then not kept.
    const float valid = ValidVolume(volume, "source volume");
    if (IsOpen()) ApplySourceVolume(sourceId, valid);
}

void AudioBackend::SetMasterVolume(float volume) {
    master_ = ValidVolume(volume, "master volume");
    if (IsOpen()) ApplyMasterVolume(master_);
}

void AudioBackend::SetPaused(bool paused) {
    // Repeated calls with the same state never reach the backend.
    if (paused == paused_) return;
    paused_ = paused;
    ApplyPaused(paused);
}

std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless) {
    // The sounds are made while the first scene loads, not in its way.
    StartClipSynthesis();
    if (!headless) {
        auto device = std::make_unique<SdlMixerAudioBackend>();
        if (device->Open()) return device;
        Log::Warning("audio: no sound device could be opened; the game goes on without sound");
    }
    // Reached when headless or when the device failed to open, so callers get a backend either
    // way.
    auto silent = std::make_unique<NullAudioBackend>();
    static_cast<void>(silent->Open());  // the null backend always opens
    return silent;
}

}  // namespace deepreef
