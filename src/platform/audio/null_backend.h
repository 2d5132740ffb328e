// The silent backend for headless runs and tests, and the fallback when no device opens. It runs
// the real mixer on its own clock: the caller advances the clock (once per frame in a headless
// run) and the voices play through that much output, so one-shots end when they would on a
// device and volumes act as they would. The output itself goes nowhere.
#pragma once

#include <array>
#include <cstdint>

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer.h"

namespace deepreef {

class NullAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;

    std::string_view Name() const override { return "null"; }
    [[nodiscard]] bool Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }

    bool IsSourcePlaying(uint32_t sourceId) const override;
    int PlayingVoiceCount() const override { return mixer_.PlayingVoiceCount(); }
    float VoiceGain(VoiceId voice) const override;

    // Moves the clock on by `seconds` and mixes that much output. Negative times are refused
    // with an error line; a closed or paused backend only moves its clock.
    void Advance(double seconds) override;
    // Seconds advanced since construction; the clock of the play records.
    double Time() const { return time_; }
    // The engine itself, to inspect voices (their volume, their source) and the master volume.
    const Mixer& mixer() const { return mixer_; }

private:
    double Now() const override { return time_; }
    VoiceId StartVoice(const AudioClip& clip, float volume, uint32_t sourceId, bool loop) override;
    void StopVoices(uint32_t sourceId) override { mixer_.StopSource(sourceId); }
    void ApplySourceVolume(uint32_t sourceId, float volume) override;
    void ApplyMasterVolume(float volume) override { mixer_.SetMasterVolume(volume); }

    static constexpr int kBlockFrames = 512;

    Mixer mixer_;
    std::array<float, kBlockFrames> block_{};
    bool open_ = false;
    double time_ = 0.0;
    uint64_t mixedFrames_ = 0;
};

}  // namespace deepreef
