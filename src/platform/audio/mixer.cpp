/*
 * Turns a pool of voices into mono output, one block at a time. Playing takes a slot in the pool
 * and sets the playhead of the same index; Mix then moves the playheads through their clips, sums
 * the voices and releases one-shots that run out. A playhead has meaning only while its slot is in
 * use, so stopping a voice clears just the slot.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_volume.h"
#include "platform/log/log.h"

namespace deepreef {

VoiceId Mixer::PlayOneShot(const AudioClip& clip, float volume, uint32_t sourceId) {
    return Start(clip, volume, sourceId, false);
}

VoiceId Mixer::PlayLoop(const AudioClip& clip, float volume, uint32_t sourceId) {
    // The old loop goes before a new slot is taken, so a source can swap loops even when loops
    // hold the whole pool.
    for (VoiceSlot& slot : pool_.Slots()) {
        if (slot.InUse() && slot.loop && slot.sourceId == sourceId) slot = VoiceSlot{};
    }
    return Start(clip, volume, sourceId, true);
}

VoiceId Mixer::Start(const AudioClip& clip, float volume, uint32_t sourceId, bool loop) {
    if (!clip.IsPlayable()) {
        Log::Error("audio: clip '" + clip.name + "' has no samples or no sample rate; not played");
        return kNoVoice;
    }
    const int slot = pool_.Take(sourceId, ValidVolume(volume, "voice volume"), loop);
    if (slot < 0) {
        Log::Error("audio: all " + std::to_string(kVoiceCount) + " voices hold loops; '" +
                   clip.name + "' not played");
        return kNoVoice;
    }
    // Rewinds to 0, since the slot may have carried another voice. The clip is held by address,
    // not copied.
    playheads_[slot] = Playhead{&clip, 0.0};
    return pool_.Slots()[slot].id;
}

void Mixer::StopSource(uint32_t sourceId) {
    for (VoiceSlot& slot : pool_.Slots()) {
        if (slot.InUse() && slot.sourceId == sourceId) slot = VoiceSlot{};
    }
}

void Mixer::StopAll() {
    for (VoiceSlot& slot : pool_.Slots()) slot = VoiceSlot{};
}

void Mixer::SetSourceVolume(uint32_t sourceId, float volume) {
    const float valid = ValidVolume(volume, "source volume");
    for (VoiceSlot& slot : pool_.Slots()) {
        if (slot.InUse() && slot.sourceId == sourceId) slot.volume = valid;
    }
}

void Mixer::SetMasterVolume(float volume) {
    master_ = ValidVolume(volume, "master volume");
}

void Mixer::Mix(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    // Silence goes in before the rate check, so a bad rate still leaves the buffer defined.
    std::fill(out, out + frames, 0.0f);
    if (sampleRate <= 0) {
        Log::Error("audio: cannot mix at a sample rate of " + std::to_string(sampleRate));
        return;
    }
    for (int slot = 0; slot < kVoiceCount; ++slot) {
        if (pool_.Slots()[slot].InUse()) MixVoice(slot, out, frames, sampleRate);
    }
    // Clamps the finished sum, not each voice: 0.8 + 0.8 - 0.9 gives 0.7, where clamping along the
    // way would give 0.1.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(int slot, float* out, int frames, int sampleRate) {
    VoiceSlot& voice = pool_.Slots()[slot];
    Playhead& head = playheads_[slot];
    const std::vector<float>& samples = head.clip->samples;
    const size_t count = samples.size();
    const double length = static_cast<double>(count);
    // Clip samples per output frame: a 22050 Hz clip mixed at 44100 Hz moves on by 0.5, so
    // alternate outputs fall halfway between two of its samples.
    const double step = static_cast<double>(head.clip->sampleRate) / sampleRate;
    const float gain = voice.volume * master_;
    double position = head.position;
    for (int i = 0; i < frames; ++i) {
        if (position >= length) {
            if (!voice.loop) break;
            // Keeps the fraction past the end so that loops don't drift: with 100 samples, 100.5
            // becomes 0.5. It also copes with a step longer than the clip.
            position = std::fmod(position, length);
        }
        const size_t at = static_cast<size_t>(position);
        const float fraction = static_cast<float>(position - static_cast<double>(at));
        // Past the last sample a one-shot runs into silence and a loop into its first sample.
        const float next = at + 1 < count ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
        out[i] += gain * (samples[at] + (next - samples[at]) * fraction);
        position += step;
    }
    head.position = position;
    // Tested again after the block, so a one-shot that ends exactly on the last frame is freed now
    // and not a call later.
    if (!voice.loop && position >= length) pool_.Release(slot);
}

bool Mixer::IsSourcePlaying(uint32_t sourceId) const {
    const auto& slots = pool_.Slots();
    return std::any_of(slots.begin(), slots.end(), [sourceId](const VoiceSlot& s) {
        return s.InUse() && s.sourceId == sourceId;
    });
}

int Mixer::PlayingVoiceCount() const {
    const auto& slots = pool_.Slots();
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const VoiceSlot& s) { return s.InUse(); }));
}

const VoiceSlot* Mixer::FindVoice(VoiceId id) const {
    const int slot = pool_.Find(id);
    // Points into the pool, whose slots are reused in place, so look the voice up again rather
    // than keep the pointer.
    return slot >= 0 ? &pool_.Slots()[slot] : nullptr;
}

}  // namespace deepreef
