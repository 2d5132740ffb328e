/*
 * Looks up the audio source once at start-up and keeps it for every later click.
 */
#include "menu/my_music_mannager.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace deepreef {

void MyMusicMannager::Reflect(TypeBuilder<MyMusicMannager>& t) {
    t.field("MyAudioSource", &MyMusicMannager::MyAudioSource);
    t.field("MyClickSound", &MyMusicMannager::MyClickSound);
    t.op("OnClickSoundBtnFunction", &MyMusicMannager::OnClickSoundBtnFunction);
}

void MyMusicMannager::OnStart() {
    // Replaces whatever the content put in this field.
    MyAudioSource = object().GetComponent<AudioSource>();
    if (!MyAudioSource) {
        Log::Error("MyMusicMannager on " + object().Path() +
                   ": the object has no AudioSource; add one to hear the click sound");
    }
}

// Without a source a click does nothing; the error logged by OnStart is the only sign of it.
void MyMusicMannager::OnClickSoundBtnFunction() {
    if (AudioSource* source = MyAudioSource.get()) source->PlayOneShot(MyClickSound.get());
}

}  // namespace deepreef
