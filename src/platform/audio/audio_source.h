// An audio source on a scene object: a volume, an optional clip, and the process-wide master
// volume over all sources. One-shots overlap whatever the source is playing; a looping clip (the
// music) plays until stopped. Disabling or destroying the source stops its sounds.
#pragma once

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class AudioSource : public Component {
public:
    AssetRef<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    AudioSource();
    // Plays `sound` once at the source's volume, alongside what is playing.
    void PlayOneShot(const AudioClip* sound);
    // Plays `clip`: looped when `loop`, else once.
    void Play();
    void Stop();
    void SetVolume(float v);
    bool isPlaying() const;
    std::uint32_t sourceId() const { return id_; }

    void OnStart() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    std::uint32_t id_;
};

// The master volume: scales every source, playing sounds included; kept for the whole process.
struct AudioListener {
    static void SetVolume(float v);
    static float volume();
};

}  // namespace deepreef
