// Audio sources in a scene: one-shots overlap, the master volume scales every source, and the
// headless backend records what was played.
#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
#include "platform/content/content_library.h"
#include "platform/scene/world.h"
#include "support/harness.h"

namespace deepreef::testing {
namespace {

class AudioSources : public RuntimeFixture {
protected:
    // The music source plays on start, so one play record already exists before a test body runs,
    // and the counts below start from it. Clicks names no clip, so its tests hand one to
    // PlayOneShot.
    void SetUp() override {
        LoadSceneText(R"({"objects": [
            {"name": "Music", "components": [{"type": "AudioSource", "clip": "music_menu",
                                              "loop": true, "playOnStart": true, "volume": 0.5}]},
            {"name": "Clicks", "components": [{"type": "AudioSource", "volume": 0.8}]}]})");
        // Neither lookup is checked for null, so the names here must match the scene text above.
        music = World::Find("Music")->GetComponent<AudioSource>();
        clicks = World::Find("Clicks")->GetComponent<AudioSource>();
    }
    const std::vector<PlayRecord>& plays() { return rt().audio().Plays(); }
    AudioSource* music = nullptr;
    AudioSource* clicks = nullptr;
};

TEST_F(AudioSources, MusicStartsWithTheSceneAndLoops) {
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].clip, "music_menu");
    EXPECT_TRUE(plays()[0].loop);
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);
    Frames(60 * 30);  // longer than the loop
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSources, TwoOneShotsOverlapWithoutStoppingEachOther) {
    const AudioClip* click = FindClip("click");
    clicks->PlayOneShot(click);
    clicks->PlayOneShot(click);
    // No frame runs between the two calls and this count, so neither click can have ended: 1 + 2 =
    // 3.
    EXPECT_EQ(rt().audio().PlayingVoiceCount(), 3);  // the music and both clicks
    EXPECT_EQ(plays().back().clip, "click");
    Frames(120);
    EXPECT_EQ(rt().audio().PlayingVoiceCount(), 1) << "the clicks ended, the music goes on";
}

TEST_F(AudioSources, MasterVolumeScalesEverySourceAndIsRecorded) {
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // The master volume has to be set before this call, because the record made by the play is
    // what gets read. It keeps the two factors apart, 0.25 and 0.8, not their product 0.2.
    clicks->PlayOneShot(FindClip("click"));
    EXPECT_FLOAT_EQ(plays().back().master, 0.25f);
    EXPECT_FLOAT_EQ(plays().back().volume, 0.8f);
    music->SetVolume(1.0f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSources, DisablingASourceStopsItsSounds) {
    // The whole object is switched off, not the component, and the component pointer is still read
    // afterwards.
    World::Find("Music")->SetActive(false);
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSources, ContentNamingAnUnknownClipIsAFault) {
    std::vector<SceneObject*> roots;
    std::vector<std::string> errors;
    // The build returns false and also explains itself in errors, as file, object, component type
    // and field.
    EXPECT_FALSE(rt().content().BuildFromText(
        "s.json",
        R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "kazoo"}]}]})",
        roots, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], R"(s.json:A:AudioSource.clip: no audio clip named "kazoo")");
}

}  // namespace
}  // namespace deepreef::testing
