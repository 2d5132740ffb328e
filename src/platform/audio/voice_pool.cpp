/*
 * Hands out voice slots: Take tries a free slot first and then the oldest one-shot, while Find
 * maps an id back to its slot.
 */
#include "platform/audio/voice_pool.h"

namespace deepreef {

int VoicePool::Take(uint32_t sourceId, float volume, bool loop) {
    int slot = FreeSlot();
    if (slot < 0) slot = OldestOneShot();
    if (slot < 0) return -1;
    // Steps over kNoVoice when the counter wraps round, because a slot with that id would read as
    // free.
    if (++lastId_ == kNoVoice) ++lastId_;
    slots_[slot] = VoiceSlot{lastId_, sourceId, volume, loop, ++starts_};
    return slot;
}

int VoicePool::Find(VoiceId id) const {
    if (id == kNoVoice) return -1;
    for (int i = 0; i < kSize; ++i) {
        if (slots_[i].id == id) return i;
    }
    return -1;
}

int VoicePool::FreeSlot() const {
    for (int i = 0; i < kSize; ++i) {
        if (!slots_[i].InUse()) return i;
    }
    return -1;
}

int VoicePool::OldestOneShot() const {
    int oldest = -1;
    for (int i = 0; i < kSize; ++i) {
        const VoiceSlot& s = slots_[i];
        if (s.InUse() && !s.loop && (oldest < 0 || s.startOrder < slots_[oldest].startOrder)) {
            oldest = i;
        }
    }
    return oldest;
}

}  // namespace deepreef
