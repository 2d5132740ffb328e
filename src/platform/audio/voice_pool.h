// Who gets a voice. A fixed number of slots, shared by looping music and one-shot effects; when
// all are busy a new sound takes the slot of the oldest one-shot. Loops are never taken over: if
// every slot holds a loop the new sound is refused. Both backends keep one of these, so they
// agree on which sound gives way.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace deepreef {

// Names one started sound; a pool never hands out the same id twice. kNoVoice: nothing started.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSlot {
    VoiceId id = kNoVoice;  // kNoVoice while the slot is free
    uint32_t sourceId = 0;
    float volume = 0.0f;  // the source's volume; the master volume applies on top
    bool loop = false;
    uint64_t startOrder = 0;  // larger is newer

    bool InUse() const { return id != kNoVoice; }
};

class VoicePool {
public:
    static constexpr int kSize = 32;

    // Takes a slot for a new voice, fills it in and returns it; -1 when the sound is refused.
    // When the slot belonged to a playing one-shot, the caller cuts that sound off (starting the
    // new one in its place does).
    int Take(uint32_t sourceId, float volume, bool loop);
    void Release(int slot) { slots_[slot] = VoiceSlot{}; }

    // The slot of a voice, or -1 when it has ended.
    [[nodiscard]] int Find(VoiceId id) const;
    std::span<VoiceSlot, kSize> Slots() { return slots_; }
    std::span<const VoiceSlot, kSize> Slots() const { return slots_; }

private:
    int FreeSlot() const;
    int OldestOneShot() const;

    std::array<VoiceSlot, kSize> slots_{};
    VoiceId lastId_ = kNoVoice;
    uint64_t starts_ = 0;
};

}  // namespace deepreef
