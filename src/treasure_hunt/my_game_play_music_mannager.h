// MyGamePlayMusicMannager: the level's sound-effect player. One audio source, on its own object,
// plays the button click and three event sounds as one-shots that overlap whatever is playing:
// MySounds entry 0 level complete, 1 game over, 2 checkpoint. Buttons and scene events are
// bound to its operations in the content; the level music belongs to the controller.
#pragma once

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace deepreef {

class MyGamePlayMusicMannager : public Component {
public:
    // The live player, set when its scene starts.
    static inline Ref<MyGamePlayMusicMannager> Instance;

    Ref<AudioSource> MyAudioSource;  // taken from this object at start
    AssetRef<AudioClip> MyClickSound;
    std::vector<AssetRef<AudioClip>> MySounds;

    void OnStart() override;

    void OnClickSoundBtnFunction();
    void GameCompleteSoundFunction();
    void GameOverSoundFunction();
    void GameCheckPointSoundFunction();

    static void Reflect(TypeBuilder<MyGamePlayMusicMannager>& t);

private:
    void PlayOnce(const AssetRef<AudioClip>& clip);
    void PlayEntry(std::size_t index, std::string_view what);
};

}  // namespace deepreef
