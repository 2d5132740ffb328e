// The game's sounds, synthesised in code at start-up so that no audio files ship:
//   click        a short tick for buttons
//   chimes       a rising bell arpeggio (checkpoint pickup)
//   fanfare      a brass flourish (level complete)
//   game_over    a falling, sighing line
//   coin         a bright two-note blip
//   splash       water breaking and bubbles
//   shot         a weapon firing under water
//   hit          a dull thud on a creature
//   low_air      two soft falling tones, the low-air alarm
//   kill         a falling thump and bubbles: a creature killed
//   bite         a low crunch: a creature bites the diver
//   danger       two low rising pulses: a creature starts a chase
//   music_menu   an ambient loop for the menu
//   music_level  an ambient loop for the levels
// The music clips are seamless loops (their last sample runs into their first). Synthesis is
// deterministic: every call gives the same samples on a given build.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace deepreef {

inline constexpr int kEffectSampleRate = 44100;
// The music loops are soft and low, so half the rate loses nothing audible; it halves their
// start-up cost and memory.
inline constexpr int kMusicSampleRate = 22050;

// The names above, in that order.
std::span<const std::string_view> ClipNames();

// Builds the named clip afresh. Unknown names give nullopt and an error line.
std::optional<AudioClip> SynthesizeClip(std::string_view name);

// Whether the library has a clip of that name; synthesises nothing.
bool IsClipName(std::string_view name);

// A clip of the process-wide library. Each is synthesised once per process, by whichever comes
// first: a worker of StartClipSynthesis or a caller (from any thread), who then waits for it;
// the clip is immutable and lives until the process ends, so runtimes started and stopped any
// number of times share it. Unknown names give nullptr and an error line.
const AudioClip* FindClip(std::string_view name);

// Starts synthesising every clip on worker threads, one per music loop, the loops first (scenes
// start them as they load); once per process, later calls do nothing. Loading and the first
// frames go on meanwhile and wait only for a clip they play before a worker has made it.
void StartClipSynthesis();

}  // namespace deepreef
