// The level's sounds: the click and the three event sounds as overlapping one-shots on the sound
// player's source, the scene events they are hung on, and the two volume sliders.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_backend.h"
#include "treasure_hunt/my_game_play_music_mannager.h"
#include "treasure_hunt/treasure_fixture.h"

namespace deepreef::testing {
namespace {

class TreasureSounds : public ::testing::Test {
protected:
    explicit TreasureSounds(TreasureStart start = {.level = 0}) : run(start) {
        // Cleared after the level has been built, so sounds started while loading do not count.
        run.h.rt().audio().ClearPlays();
    }
    MyGamePlayMusicMannager& player() {
        MyGamePlayMusicMannager* p = MyGamePlayMusicMannager::Instance.get();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The clips started since the test began on the sound player's source, in order.
    std::vector<std::string> Played() {
        // Filters by source, which keeps music and other sources out of the expected lists. The
        // clips stay in the order they were started.
        std::vector<std::string> clips;
        for (const PlayRecord& r : run.h.rt().audio().Plays()) {
            if (r.sourceId == player().MyAudioSource->sourceId()) clips.push_back(r.clip);
        }
        return clips;
    }
    TreasureRun run;
};

// No frame passes between the clicks, so the second starts while the first still sounds. The voice
// count must rise by two, which shows that the second did not cut off the first. It is compared
// with the count before, since other voices may already be playing.
TEST_F(TreasureSounds, TwoQuickClicksOverlap) {
    const int before = run.h.rt().audio().PlayingVoiceCount();
    player().OnClickSoundBtnFunction();
    player().OnClickSoundBtnFunction();
    EXPECT_EQ(Played(), (std::vector<std::string>{"click", "click"}));
    EXPECT_EQ(run.h.rt().audio().PlayingVoiceCount(), before + 2);
}

TEST_F(TreasureSounds, EachOperationPlaysItsClipOnce) {
    player().GameCompleteSoundFunction();
    player().GameOverSoundFunction();
    player().GameCheckPointSoundFunction();
    EXPECT_EQ(Played(), (std::vector<std::string>{"fanfare", "game_over", "chimes"}));
}

// Starting the run leaves exactly one click, which is why the lists in the later tests begin with
// "click".
TEST_F(TreasureSounds, AButtonClicksBeforeItActs) {
    run.Play();
    EXPECT_EQ(Played(), std::vector<std::string>{"click"});
}

TEST_F(TreasureSounds, TheFailPanelSoundsGameOver) {
    run.Play();
    // Less than one frame's drain, so the single frame below runs out of air and opens the fail
    // panel.
    run.controller().FuelValues = 0.00001f;
    run.h.SetStore("CheckWater", 1);
    run.h.Frames(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"click", "game_over"}));
}

TEST_F(TreasureSounds, TheCompletePanelSoundsTheFanfare) {
    run.Play();
    run.SwimTo(RoutePath(0) + "/Chest");
    // The complete panel does not open at the chest itself; the wait gives it time to appear and
    // sound the fanfare.
    run.h.Seconds(3.6);
    EXPECT_EQ(Played(), (std::vector<std::string>{"click", "fanfare"}));
}

// The sliders act at different places: one sets the volume of the controller's own source, the
// other the listener's volume. The last check makes sure that the sound slider leaves the sound
// player's source at 0.9.
TEST_F(TreasureSounds, TheMusicSliderSetsTheMusicAndTheSoundSliderEverything) {
    run.controller().PauseBtnFunction();
    run.h.Frames(1);
    run.h.Do("slide Canvas/Pause/Card/MusicSlider 0.25");
    EXPECT_FLOAT_EQ(run.controller().MyAudioSource->volume, 0.25f);
    run.h.Do("slide Canvas/Pause/Card/SoundSlider 0.5");
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(player().MyAudioSource->volume, 0.9f)
        << "the sound player keeps its own volume";
}

class TreasureSoundsLevelFive : public TreasureSounds {
protected:
    // The level must be chosen through the base constructor, because the run is built there and
    // cannot be changed afterwards.
    TreasureSoundsLevelFive() : TreasureSounds({.level = 5}) {}
};

// One chime for each of the two potions, so neither reveal may be silent or sound twice.
TEST_F(TreasureSoundsLevelFive, EveryRevealedCheckpointChimes) {
    run.Play();
    run.SwimTo(RoutePath(5) + "/Potion1");
    run.SwimTo(RoutePath(5) + "/Potion2");
    EXPECT_EQ(Played(), (std::vector<std::string>{"click", "chimes", "chimes"}));
}

TEST(TreasureSoundsFreeMode, GameOverPlaysTheSameClipInFreeMode) {
    TreasureRun run({.mode = 0});
    run.h.rt().audio().ClearPlays();
    MyGamePlayMusicMannager::Instance->GameOverSoundFunction();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(run.h.rt().audio().Plays().empty());
    // Looks at the last play on any source, without the fixture's filter; the list was cleared
    // just before the call.
    EXPECT_EQ(run.h.rt().audio().Plays().back().clip, "game_over");
}

}  // namespace
}  // namespace deepreef::testing
