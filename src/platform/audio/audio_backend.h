// The game's sound output, one interface over two backends chosen at start-up: the device
// (SDL2_mixer) and a silent headless one that runs the same mixing logic without a device.
//
// Sounds belong to sources, ids the caller picks (one per audio-source component). A source
// plays any number of overlapping one-shots and at most one loop. The master volume scales every
// voice, those already playing included. Every accepted play is recorded, with the volumes it
// started at, for tests and run reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_pool.h"

namespace deepreef {

struct PlayRecord {
    std::string clip;
    float volume;  // the source's volume at the start
    float master;  // the master volume at the start
    uint32_t sourceId;
    bool loop;
    double time;  // seconds on the backend's clock (see Now)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    virtual std::string_view Name() const = 0;
    // True once ready to play. On failure: false, an error line saying why, and nothing held.
    [[nodiscard]] virtual bool Open() = 0;
    // Stops every sound and lets the device go; Open may follow again.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Both return kNoVoice, with an error line, when closed, for an empty clip, or when every
    // voice holds a loop. Clips must stay alive while they play (library clips always do).
    // Plays `clip` once, alongside whatever plays (on that source too); may take over the voice
    // of the oldest one-shot when all are busy.
    VoiceId PlayOneShot(const AudioClip& clip, float volume, uint32_t sourceId);
    // Plays `clip` over and over until stopped, replacing the loop `sourceId` plays, if any.
    VoiceId PlayLoop(const AudioClip& clip, float volume, uint32_t sourceId);
    void StopSource(uint32_t sourceId);
    // Applies to the source's voices that are playing now.
    void SetSourceVolume(uint32_t sourceId, float volume);
    // Applies to every voice, those playing now included, and to later ones. Kept across Close.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_; }
    // While paused (the game in the background) nothing is heard; the voices keep their place
    // and go on where they were once unpaused.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    virtual bool IsSourcePlaying(uint32_t sourceId) const = 0;
    virtual int PlayingVoiceCount() const = 0;
    // The gain a playing voice is heard at (its source volume times the master volume, as the
    // output applies it); 0 once the voice has ended.
    virtual float VoiceGain(VoiceId voice) const = 0;
    // Moves a backend that keeps its own clock (the headless one) on by one frame; the device
    // plays in real time and ignores it.
    virtual void Advance(double seconds) {}

    // Accepted plays, oldest first; the first kMaxRecordedPlays are kept, in room reserved up
    // front so that recording does not allocate while the game runs.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    static constexpr std::size_t kMaxRecordedPlays = 4096;

protected:
    AudioBackend() { plays_.reserve(kMaxRecordedPlays); }
    // The clock of the play records: seconds since the backend was made or opened.
    virtual double Now() const = 0;

private:
    VoiceId Play(const AudioClip& clip, float volume, uint32_t sourceId, bool loop);

    // What each backend does once the request has been checked; volumes are already in range.
    virtual VoiceId StartVoice(const AudioClip& clip, float volume, uint32_t sourceId,
                               bool loop) = 0;
    virtual void StopVoices(uint32_t sourceId) = 0;
    virtual void ApplySourceVolume(uint32_t sourceId, float volume) = 0;
    virtual void ApplyMasterVolume(float volume) = 0;
    virtual void ApplyPaused(bool paused) {}

    std::vector<PlayRecord> plays_;
    float master_ = 1.0f;
    bool paused_ = false;
};

// The device backend when `headless` is false and a device opens; otherwise (after a warning,
// if a device was wanted) the silent backend. Either way the result is open.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace deepreef
