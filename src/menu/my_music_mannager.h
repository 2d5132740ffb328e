// MyMusicMannager: the menu's click sound. At start-up it takes the audio source of its own
// object; OnClickSoundBtnFunction (bound on the menu's controls) plays MyClickSound once on it,
// over whatever that source is still playing.
#pragma once

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyMusicMannager : public Component {
public:
    Ref<AudioSource> MyAudioSource;
    AssetRef<AudioClip> MyClickSound;

    void OnStart() override;
    void OnClickSoundBtnFunction();

    static void Reflect(TypeBuilder<MyMusicMannager>& t);
};

}  // namespace deepreef
