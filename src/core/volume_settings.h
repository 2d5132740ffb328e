// The player's two volumes, kept in the progress store in thousandths (0 silent, 1000 full):
//   "SoundVolume"  the master volume over every sound and the music; absent: full, the volume
//                  the game starts with
//   "MusicVolume"  the volume of each scene's music; absent: the music's own volume in the scene
// Each scene's controller puts them in force when it starts and shows the values in force on its
// sound and music sliders; moving a slider puts its value in force and stores it. A stored value
// outside 0..1000 is logged as an error and read as the nearest of the two; it is not written
// back until the player moves the slider.
#pragma once

#include <string_view>

namespace deepreef {

class AudioSource;
class Slider;

namespace keys {
inline constexpr std::string_view SoundVolume = "SoundVolume";
inline constexpr std::string_view MusicVolume = "MusicVolume";
}  // namespace keys

struct VolumeSettings {
    static constexpr int kFull = 1000;

    // Puts the stored volumes in force on the master volume and on `music`, then shows the
    // volumes in force on the two sliders without firing them. Null arguments are skipped.
    static void Apply(AudioSource* music, Slider* soundSlider, Slider* musicSlider);
    // The sound slider moved: its value becomes the master volume and is stored.
    static void SoundSliderMoved(const Slider* soundSlider);
    // The music slider moved: its value becomes `music`'s volume and is stored.
    static void MusicSliderMoved(const Slider* musicSlider, AudioSource* music);
};

}  // namespace deepreef
