/*
 * Forwards a component's play, stop and volume calls to the context's audio backend, naming itself
 * by a numeric id. The backend holds the voices; the component holds only its settings, so whether
 * it is playing is asked of the backend each time. The listener's calls go to the current
 * backend's master volume instead.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/clip_synth.h"
#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {
namespace {

// Counts up from 1 and does not reuse the id of a destroyed source, so a new source cannot stop or
// change an old one's voices. The counter is a plain integer, so sources must not be constructed
// on several threads at once.
std::uint32_t NextSourceId() {
    static std::uint32_t next = 0;
    return ++next;
}

}  // namespace

const AudioClip* AudioClip::FindAsset(std::string_view name) {
    return FindClip(name);
}

bool AudioClip::AssetExists(std::string_view name) {
    return IsClipName(name);
}

AudioSource::AudioSource() : id_(NextSourceId()) {}

void AudioSource::PlayOneShot(const AudioClip* sound) {
    if (sound == nullptr) {
        Log::Warning(object().Path() + ": AudioSource asked to play no clip");
        return;
    }
    context().Get<AudioBackend>().PlayOneShot(*sound, volume, id_);
}

void AudioSource::Play() {
    const AudioClip* c = clip.get();
    if (c == nullptr) {
        Log::Warning(object().Path() + ": AudioSource has no clip to play");
        return;
    }
    AudioBackend& audio = context().Get<AudioBackend>();
    if (loop) {
        audio.PlayLoop(*c, volume, id_);
    } else {
        audio.PlayOneShot(*c, volume, id_);
    }
}

void AudioSource::Stop() {
    context().Get<AudioBackend>().StopSource(id_);
}

void AudioSource::SetVolume(float v) {
    // Kept in the field as well, so that later plays start at it; writing the field alone leaves
    // playing voices as they are.
    volume = v;
    context().Get<AudioBackend>().SetSourceVolume(id_, volume);
}

bool AudioSource::isPlaying() const {
    return context().Get<AudioBackend>().IsSourcePlaying(id_);
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("loop", &AudioSource::loop);
    t.field("playOnStart", &AudioSource::playOnStart);
}

void AudioListener::SetVolume(float v) {
    Current<AudioBackend>().SetMasterVolume(v);
}
float AudioListener::volume() {
    return Current<AudioBackend>().MasterVolume();
}

}  // namespace deepreef
