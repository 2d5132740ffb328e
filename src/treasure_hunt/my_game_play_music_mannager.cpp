/*
 * Plays the level's sounds through the audio source found on its own object at start. The click
 * has its own clip, while the other three are picked from MySounds by position, so the order of
 * that list decides which event sounds like what.
 */
#include "treasure_hunt/my_game_play_music_mannager.h"

#include <string>

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void MyGamePlayMusicMannager::Reflect(TypeBuilder<MyGamePlayMusicMannager>& t) {
    t.field("MyAudioSource", &MyGamePlayMusicMannager::MyAudioSource);
    t.field("MyClickSound", &MyGamePlayMusicMannager::MyClickSound);
    t.field("MySounds", &MyGamePlayMusicMannager::MySounds);
    t.op("OnClickSoundBtnFunction", &MyGamePlayMusicMannager::OnClickSoundBtnFunction);
    t.op("GameCompleteSoundFunction", &MyGamePlayMusicMannager::GameCompleteSoundFunction);
    t.op("GameOverSoundFunction", &MyGamePlayMusicMannager::GameOverSoundFunction);
    t.op("GameCheckPointSoundFunction", &MyGamePlayMusicMannager::GameCheckPointSoundFunction);
}

void MyGamePlayMusicMannager::OnStart() {
    // Whichever component starts last becomes the Instance.
    Instance = this;
    MyAudioSource = object().GetComponent<AudioSource>();
    // Reported once here, because PlayOnce then returns without a message on each request.
    if (!MyAudioSource) {
        Log::Error(object().Path() +
                   ": MyGamePlayMusicMannager needs an AudioSource on its own object; its sounds "
                   "stay silent");
    }
}

void MyGamePlayMusicMannager::OnClickSoundBtnFunction() {
    PlayOnce(MyClickSound);
}
void MyGamePlayMusicMannager::GameCompleteSoundFunction() {
    // MySounds order: 0 is level complete, 1 game over, 2 checkpoint.
    PlayEntry(0, "level complete");
}
void MyGamePlayMusicMannager::GameOverSoundFunction() {
    PlayEntry(1, "game over");
}
void MyGamePlayMusicMannager::GameCheckPointSoundFunction() {
    PlayEntry(2, "checkpoint");
}

void MyGamePlayMusicMannager::PlayOnce(const AssetRef<AudioClip>& clip) {
    AudioSource* source = MyAudioSource.get();
    if (source == nullptr) return;
    source->PlayOneShot(clip.get());
}

void MyGamePlayMusicMannager::PlayEntry(std::size_t index, std::string_view what) {
    // Checked for each request, so a list of two clips still plays entries 0 and 1 and only the
    // checkpoint sound is logged and skipped. The description serves the log message alone.
    if (index >= MySounds.size()) {
        Log::Error(object().Path() + ": MyGamePlayMusicMannager.MySounds has no entry " +
                   std::to_string(index) + " (the " + std::string(what) +
                   " sound); it needs at least three clips");
        return;
    }
    PlayOnce(MySounds[index]);
}

}  // namespace deepreef
