// The device backend: SDL2_mixer on SDL's audio device. Each clip is converted once, on its
// first play, to the device's format and kept until Close. Voices are mixer channels, one per
// slot of the shared voice pool; a loop is a channel set to repeat. Volumes are applied per
// channel as source volume times master volume, so a master change reaches every sound
// playing. SDL's types stay inside the .cpp; one instance at a time may be open.
#pragma once

#include <memory>

#include "platform/audio/audio_backend.h"

namespace deepreef {

class SdlMixerAudioBackend final : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    std::string_view Name() const override { return "sdl_mixer"; }
    // Starts SDL's audio subsystem (on the driver $SDL_AUDIODRIVER names, if set) and opens the
    // device. Fails with an error line, leaving nothing open, when there is no usable device.
    [[nodiscard]] bool Open() override;
    void Close() override;
    bool IsOpen() const override { return device_ != nullptr; }

    bool IsSourcePlaying(uint32_t sourceId) const override;
    int PlayingVoiceCount() const override;
    float VoiceGain(VoiceId voice) const override;

private:
    double Now() const override;  // seconds since Open
    VoiceId StartVoice(const AudioClip& clip, float volume, uint32_t sourceId, bool loop) override;
    void StopVoices(uint32_t sourceId) override;
    void ApplySourceVolume(uint32_t sourceId, float volume) override;
    void ApplyMasterVolume(float volume) override;
    void ApplyPaused(bool paused) override;

    struct Device;
    std::unique_ptr<Device> device_;
};

}  // namespace deepreef
