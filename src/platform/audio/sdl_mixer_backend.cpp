/*
 * Plays clips through SDL_mixer, using each pool slot's index as the channel number, so the pool
 * decides which channel a sound gets. Starting a voice converts its clip to the device's format on
 * first use, frees finished slots, takes a slot, then sets the volume and plays. The device ends
 * one-shots by itself and the pool learns of it only at the next start, so queries ask both. What
 * belongs to the open device lives in Device and goes with it.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log/log.h"

namespace deepreef {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms at 44.1 kHz

// A clip in the device's format. The mixer chunk points into `bytes`, which it does not own.
struct DeviceChunk {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;

    DeviceChunk() = default;
    DeviceChunk(const DeviceChunk&) = delete;
    DeviceChunk& operator=(const DeviceChunk&) = delete;
    ~DeviceChunk() {
        // Runs while the bytes still exist, as members are destroyed after this body.
        // Mix_FreeChunk leaves the bytes to the vector, since Mix_QuickLoad_RAW takes no ownership
        // of them.
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

}  // namespace

// Exists exactly while the device is open; its destructor closes it.
struct SdlMixerAudioBackend::Device {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Uint64 openedAt = SDL_GetTicks64();
    VoicePool pool;
    // Keyed by address: a clip must stay in place and unchanged while the device is open, or a
    // stale conversion would play.
    std::unordered_map<const AudioClip*, std::unique_ptr<DeviceChunk>> chunks;

    // Reads what the device really opened with, which may differ from what was asked for, so a
    // Device is built only after Mix_OpenAudio succeeds.
    Device() { Mix_QuerySpec(&frequency, &format, &channels); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device() {
        // The order matters: channels fall silent before their chunks are freed, chunks are freed
        // before the mixer closes, and the audio subsystem, started first in Open, quits last.
        Mix_HaltChannel(-1);
        chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Playing(int slot) const { return pool.Slots()[slot].InUse() && Mix_Playing(slot) != 0; }

    // Frees the slots of one-shots the device has finished.
    void ReleaseFinished() {
        for (int slot = 0; slot < VoicePool::kSize; ++slot) {
            // SDL_mixer counts a paused channel as playing, so a pause frees nothing.
            if (pool.Slots()[slot].InUse() && Mix_Playing(slot) == 0) pool.Release(slot);
        }
    }

    void Stop(int slot) {
        Mix_HaltChannel(slot);
        pool.Release(slot);
    }

    void ApplyVolume(int slot, float master) {
        const float gain = pool.Slots()[slot].volume * master;
        // Maps 0..1 to SDL_mixer's 0..128: volume 0.5 at master 0.5 gives a gain of 0.25, so 32.
        // The gain must not be negative, as Mix_Volume then only reads the level.
        Mix_Volume(slot, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto found = chunks.find(&clip);
        if (found != chunks.end()) return found->second->chunk;
        auto converted = Convert(clip);
        // A failure is not cached, so the next play tries again.
        if (converted == nullptr) return nullptr;
        Mix_Chunk* chunk = converted->chunk;
        chunks.emplace(&clip, std::move(converted));
        return chunk;
    }

    std::unique_ptr<DeviceChunk> Convert(const AudioClip& clip) const {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::Error("audio: cannot convert clip '" + clip.name +
                       "' for the device: " + SDL_GetError());
            return nullptr;
        }
        const auto sourceBytes = static_cast<int>(clip.samples.size() * sizeof(float));
        auto converted = std::make_unique<DeviceChunk>();
        // SDL_ConvertAudio works in place, so the buffer needs room for the largest stage of the
        // conversion, len_mult times the source.
        converted->bytes.resize(static_cast<size_t>(sourceBytes) * cvt.len_mult);
        std::memcpy(converted->bytes.data(), clip.samples.data(), static_cast<size_t>(sourceBytes));
        cvt.buf = converted->bytes.data();
        cvt.len = sourceBytes;
        if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error("audio: cannot convert clip '" + clip.name +
                       "' for the device: " + SDL_GetError());
            return nullptr;
        }
        // len_cvt is set only by a conversion. For example, 1000 mono float samples at 22050 Hz
        // take 4000 bytes; as 16-bit stereo at 44100 Hz they take about 8000.
        const Uint32 length = static_cast<Uint32>(cvt.needed != 0 ? cvt.len_cvt : sourceBytes);
        converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), length);
        if (converted->chunk == nullptr) {
            Log::Error("audio: cannot load clip '" + clip.name + "': " + Mix_GetError());
            return nullptr;
        }
        return converted;
    }
};

// Defined here, where Device is a complete type, as destroying device_ needs.
SdlMixerAudioBackend::SdlMixerAudioBackend() = default;
SdlMixerAudioBackend::~SdlMixerAudioBackend() = default;

bool SdlMixerAudioBackend::Open() {
    if (IsOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("audio: cannot start SDL audio: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS,
                      kBufferFrames) != 0) {
        Log::Error(std::string("audio: cannot open the sound device: ") + Mix_GetError());
        // No Device exists yet to undo the SDL_InitSubSystem above; once one is built, its
        // destructor does so.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    auto device = std::make_unique<Device>();
    if (Mix_AllocateChannels(VoicePool::kSize) != VoicePool::kSize) {
        Log::Error("audio: cannot get " + std::to_string(VoicePool::kSize) + " mixer channels");
        return false;  // the device closes as `device` goes
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: sound device open (driver " + std::string(driver ? driver : "?") + ", " +
              std::to_string(device->frequency) + " Hz, " + std::to_string(device->channels) +
              " channels)");
    // Stored last, so a failed Open leaves the backend closed.
    device_ = std::move(device);
    return true;
}

void SdlMixerAudioBackend::Close() {
    device_.reset();
}

bool SdlMixerAudioBackend::IsSourcePlaying(uint32_t sourceId) const {
    if (!device_) return false;
    for (int slot = 0; slot < VoicePool::kSize; ++slot) {
        if (device_->Playing(slot) && device_->pool.Slots()[slot].sourceId == sourceId) return true;
    }
    return false;
}

int SdlMixerAudioBackend::PlayingVoiceCount() const {
    if (!device_) return 0;
    int count = 0;
    for (int slot = 0; slot < VoicePool::kSize; ++slot) count += device_->Playing(slot) ? 1 : 0;
    return count;
}

float SdlMixerAudioBackend::VoiceGain(VoiceId voice) const {
    if (!device_) return 0.0f;
    const int slot = device_->pool.Find(voice);
    if (slot < 0 || !device_->Playing(slot)) return 0.0f;
    // Passing -1 reads the level without setting it. The result comes in steps of 1/128, so it can
    // differ slightly from volume times master.
    return static_cast<float>(Mix_Volume(slot, -1)) / MIX_MAX_VOLUME;
}

double SdlMixerAudioBackend::Now() const {
    return device_ ? static_cast<double>(SDL_GetTicks64() - device_->openedAt) / 1000.0 : 0.0;
}

VoiceId SdlMixerAudioBackend::StartVoice(const AudioClip& clip, float volume, uint32_t sourceId,
                                         bool loop) {
    if (!clip.IsPlayable()) {
        Log::Error("audio: clip '" + clip.name + "' has no samples or no sample rate; not played");
        return kNoVoice;
    }
    // Comes before anything is stopped, so a clip that cannot be converted leaves the source's old
    // loop playing.
    Mix_Chunk* chunk = device_->ChunkFor(clip);
    if (chunk == nullptr) return kNoVoice;
    // Finished one-shots give up their slots first, so that one still sounding is not cut off
    // while those stand idle.
    device_->ReleaseFinished();
    if (loop) {
        for (int i = 0; i < VoicePool::kSize; ++i) {
            const VoiceSlot& s = device_->pool.Slots()[i];
            if (s.InUse() && s.loop && s.sourceId == sourceId) device_->Stop(i);
        }
    }
    const int slot = device_->pool.Take(sourceId, volume, loop);
    if (slot < 0) {
        Log::Error("audio: all " + std::to_string(VoicePool::kSize) + " voices hold loops; '" +
                   clip.name + "' not played");
        return kNoVoice;
    }
    // Set before playing, as the channel still has the level of its last sound.
    device_->ApplyVolume(slot, MasterVolume());
    // On a busy channel this cuts off the sound that had it: the oldest one-shot giving way.
    if (Mix_PlayChannel(slot, chunk, loop ? -1 : 0) < 0) {
        Log::Error("audio: cannot play '" + clip.name + "': " + Mix_GetError());
        device_->pool.Release(slot);
        return kNoVoice;
    }
    // Starting a channel clears its pause, so this must follow Mix_PlayChannel.
    if (paused()) Mix_Pause(slot);  // heard once the game is back
    return device_->pool.Slots()[slot].id;
}

void SdlMixerAudioBackend::StopVoices(uint32_t sourceId) {
    for (int slot = 0; slot < VoicePool::kSize; ++slot) {
        const VoiceSlot& s = device_->pool.Slots()[slot];
        if (s.InUse() && s.sourceId == sourceId) device_->Stop(slot);
    }
}

void SdlMixerAudioBackend::ApplySourceVolume(uint32_t sourceId, float volume) {
    for (int slot = 0; slot < VoicePool::kSize; ++slot) {
        VoiceSlot& s = device_->pool.Slots()[slot];
        if (!s.InUse() || s.sourceId != sourceId) continue;
        // Stored without the master, so that later master changes scale from the source's own
        // volume.
        s.volume = volume;
        device_->ApplyVolume(slot, MasterVolume());
    }
}

void SdlMixerAudioBackend::ApplyMasterVolume(float volume) {
    for (int slot = 0; slot < VoicePool::kSize; ++slot) {
        if (device_->pool.Slots()[slot].InUse()) device_->ApplyVolume(slot, volume);
    }
}

void SdlMixerAudioBackend::ApplyPaused(bool paused) {
    if (device_ == nullptr) return;
    if (paused) {
        // Here -1 means all channels; voices started during the pause are paused by StartVoice.
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

}  // namespace deepreef
