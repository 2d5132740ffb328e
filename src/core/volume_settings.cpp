/*
 * Converts volumes between the 0 to 1 floats of audio and sliders and the whole thousandths kept
 * in preferences. Apply carries stored values to the audio and then to the sliders; the two moved
 * handlers carry a slider's value to the audio and then into the store.
 */
#include "core/volume_settings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/handles/runtime_context.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/slider.h"

namespace deepreef {
namespace {

// The stored volume 0..1; none when the player has never set it.
std::optional<float> StoredVolume(std::string_view key) {
    const PrefsStore& store = Current<PrefsStore>();
    // An absent key would read as 0, which is also a valid silent volume, so presence has to be
    // tested separately.
    if (!store.HasKey(key)) return std::nullopt;
    const int stored = store.GetInt(key);
    const int valid = std::clamp(stored, 0, VolumeSettings::kFull);
    if (valid != stored) {
        Log::Error("progress store: \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                   "; a volume is 0 to " + std::to_string(VolumeSettings::kFull) +
                   " thousandths, so " + std::to_string(valid) + " is used");
    }
    // The cast makes this a float division; 250 becomes 0.25, where integer division would give 0.
    return static_cast<float>(valid) / VolumeSettings::kFull;
}

void Store(std::string_view key, float volume) {
    // Clamping before scaling keeps the stored number within 0 to 1000, and rounding picks the
    // nearest step: 0.7256 is stored as 726.
    Current<PrefsStore>().SetInt(
        key, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * VolumeSettings::kFull)));
}

}  // namespace

void VolumeSettings::Apply(AudioSource* music, Slider* soundSlider, Slider* musicSlider) {
    if (const std::optional<float> sound = StoredVolume(keys::SoundVolume)) {
        AudioListener::SetVolume(*sound);
    }
    if (const std::optional<float> stored = StoredVolume(keys::MusicVolume); stored && music) {
        music->SetVolume(*stored);
    }
    // The sliders are set last and from the live volumes, so they are right even when nothing is
    // stored.
    if (soundSlider != nullptr) soundSlider->ShowValue(AudioListener::volume());
    if (musicSlider != nullptr && music != nullptr) musicSlider->ShowValue(music->volume);
}

void VolumeSettings::SoundSliderMoved(const Slider* soundSlider) {
    if (soundSlider == nullptr) return;
    AudioListener::SetVolume(soundSlider->value);
    // Stores the volume read back from the listener, so the store matches what is in force rather
    // than the raw slider position.
    Store(keys::SoundVolume, AudioListener::volume());
}

void VolumeSettings::MusicSliderMoved(const Slider* musicSlider, AudioSource* music) {
    // Without a music source nothing is stored either, even though the slider has moved.
    if (musicSlider == nullptr || music == nullptr) return;
    music->SetVolume(musicSlider->value);
    Store(keys::MusicVolume, music->volume);
}

}  // namespace deepreef
