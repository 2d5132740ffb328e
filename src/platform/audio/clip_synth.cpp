/*
 * Makes the game's sounds from code: each recipe fills a silent buffer with notes, sweeps and
 * noise, then scales it to a set peak. One table of recipes drives the names, the lookups and the
 * library, which makes each clip at most once and keeps it until the process ends. Worker threads
 * fill the library ahead of use, music first, while a lookup makes, or waits for, a clip that is
 * not ready. Both go through the same once-only step, so it does not matter which comes first.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/synth_kit.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// Without thread support no worker is started, and a clip is made inside the first lookup that
// wants it.
constexpr bool kSynthesisWorker = false;
#else
constexpr bool kSynthesisWorker = true;
#endif

using synth::AddNoiseBurst;
using synth::AddNote;
using synth::AddSweep;
using synth::Envelope;
using synth::Note;
using synth::Partial;
using synth::Seam;

constexpr int kEffectRate = kEffectSampleRate;
constexpr int kMusicRate = kMusicSampleRate;
// Below 1, so that a single effect at full volume stays clear of the limits of the sample range.
constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.6f;  // music sits under the effects

// Equal temperament around note 69 at 440 Hz: twelve semitones double the frequency, so 81 gives
// 880 Hz and 60 about 261.6 Hz.
double Pitch(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Rounds to the nearest sample, since a product such as 0.03 times the rate may fall just under a
// whole number and lose a sample if cut off. The buffer's length fixes the clip's length. Music
// must pass its own rate here and again to Finish, or it would play at the wrong speed and pitch.
std::vector<float> Silence(double seconds, int sampleRate = kEffectRate) {
    return std::vector<float>(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f);
}

AudioClip Finish(std::string_view name, std::vector<float> samples, float peak,
                 int sampleRate = kEffectRate) {
    // Recipes add layers freely and may exceed 1 in between; the fanfare's last chord has gains
    // summing to 2.8. Scaling happens once at the end, so the gains in a recipe set the balance
    // between its layers, not the final loudness.
    synth::NormalizePeak(samples, peak);
    return AudioClip{std::string(name), sampleRate, std::move(samples)};
}

constexpr Partial kPure[] = {{1.0, 1.0}};
// Inharmonic partials of struck metal; the high ones ring shorter.
constexpr Partial kBell[] = {
    {1.0, 1.0, 1.0}, {2.76, 0.45, 0.5}, {5.40, 0.22, 0.3}, {8.93, 0.1, 0.2}};
constexpr Partial kSoftBell[] = {{1.0, 1.0, 1.0}, {2.76, 0.3, 0.4}};
// Odd harmonics falling as 1/n: a hollow, square-like tone.
constexpr Partial kHollow[] = {{1.0, 1.0f}, {3.0, 1.0f / 3}, {5.0, 1.0f / 5}, {7.0, 1.0f / 7}};
// All harmonics as 1/n, the upper ones fading sooner: a brass-like swell that mellows.
constexpr Partial kBrass[] = {{1, 1.0f, 1.0},     {2, 1.0f / 2, 0.8}, {3, 1.0f / 3, 0.6},
                              {4, 1.0f / 4, 0.5}, {5, 1.0f / 5, 0.4}, {6, 1.0f / 6, 0.35},
                              {7, 1.0f / 7, 0.3}, {8, 1.0f / 8, 0.25}};
constexpr Partial kMellow[] = {{1.0, 1.0}, {2.0, 0.25}, {3.0, 0.12}};
constexpr Partial kPluck[] = {{1.0, 1.0, 1.0}, {2.0, 0.4, 0.5}, {3.0, 0.2, 0.3}};
constexpr Partial kBass[] = {{1.0, 1.0}, {2.0, 0.3, 0.6}};

AudioClip Click() {
    std::vector<float> s = Silence(0.03);
    AddNote(s, kEffectRate, {0.0, 1800.0, 0.0, 1.0f}, kPure, {0.0005, 0.004, 0.025});
    AddNoiseBurst(s, kEffectRate, {0.0, 0.012, 0.6f, 0.0002, 0.002, 0.0, 2000.0, 11});
    return Finish("click", std::move(s), kEffectPeak);
}

AudioClip Chimes() {
    std::vector<float> s = Silence(1.3);
    constexpr int kArpeggio[] = {88, 92, 95, 100};
    for (int i = 0; i < 4; ++i) {
        // The notes start 0.07 s apart, the last at 0.21 s, and ring over one another for the rest
        // of the 1.3 s.
        AddNote(s, kEffectRate, {0.07 * i, Pitch(kArpeggio[i]), 0.0, 1.0f}, kBell,
                {0.002, 0.35, 1.0});
    }
    return Finish("chimes", std::move(s), kEffectPeak);
}

AudioClip Fanfare() {
    std::vector<float> s = Silence(1.5);
    constexpr int kPickup[] = {72, 76, 79};
    const Envelope shortNote{0.02, 1.5, 0.05};
    for (int i = 0; i < 3; ++i) {
        AddNote(s, kEffectRate, {0.13 * i, Pitch(kPickup[i]), 0.1, 0.8f}, kBrass, shortNote);
    }
    const Envelope held{0.03, 1.5, 0.25};
    // Three pickup notes 0.13 s apart put the landing at 3 x 0.13 = 0.39 s; changing the spacing
    // means changing this too.
    const double landing = 0.39;
    AddNote(s, kEffectRate, {landing, Pitch(84), 0.8, 1.0f}, kBrass, held);
    // The chord lies under the top note 84, each of its notes at less than half that note's gain
    // so that the melody stands out.
    for (const int chordNote : {60, 72, 76, 79}) {
        AddNote(s, kEffectRate, {landing, Pitch(chordNote), 0.8, 0.45f}, kBrass, held);
    }
    return Finish("fanfare", std::move(s), kEffectPeak);
}

AudioClip GameOver() {
    std::vector<float> s = Silence(2.6);
    constexpr int kFall[] = {67, 66, 65};
    const Envelope sigh{0.03, 1.2, 0.2};
    for (int i = 0; i < 3; ++i) {
        AddNote(s, kEffectRate, {0.38 * i, Pitch(kFall[i]), 0.3, 1.0f}, kMellow, sigh);
    }
    // Continues the 0.38 s steps of the three falling notes (0, 0.38, 0.76), so the fall ends on
    // the beat with note 64 and a bass note two octaves below it.
    const double last = 1.14;
    AddNote(s, kEffectRate, {last, Pitch(64), 1.1, 1.0f}, kMellow, {0.03, 1.2, 0.3});
    AddNote(s, kEffectRate, {last, Pitch(40), 1.1, 0.5f}, kMellow, {0.08, 1.0, 0.3});
    return Finish("game_over", std::move(s), kEffectPeak);
}

AudioClip Coin() {
    std::vector<float> s = Silence(0.5);
    AddNote(s, kEffectRate, {0.0, Pitch(83), 0.06, 0.8f}, kHollow, {0.001, 0.0, 0.01});
    // Five semitones above the first note, about 1.33 times its frequency, and left to ring while
    // the first is cut short.
    AddNote(s, kEffectRate, {0.07, Pitch(88), 0.05, 0.8f}, kHollow, {0.001, 0.12, 0.35});
    return Finish("coin", std::move(s), kEffectPeak);
}

AudioClip Splash() {
    std::vector<float> s = Silence(0.9);
    // Water breaking: noise through a band that falls from hiss to a low rush.
    synth::Noise noise(23);
    synth::BandPass band(kEffectRate, 1.5f);
    // The factor per sample that brings the level down to 1/e, about 37 %, after 0.22 s.
    const double fall = std::exp(-1.0 / (0.22 * kEffectRate));
    const double sweepSamples = 0.6 * kEffectRate;
    double level = 1.0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The cutoff falls by equal ratios, not equal steps, which the ear hears as an even slide:
        // 2500 Hz at the start, about 935 Hz at 0.3 s, then 350 Hz from 0.6 s on.
        const double cutoff = 2500.0 * std::pow(350.0 / 2500.0, std::min(1.0, i / sweepSamples));
        const double attack = std::min(1.0, i / (0.008 * kEffectRate));
        // Fades the last 0.05 s in a straight line, so the clip does not stop with a click;
        // together with the 0.008 s attack both ends are smooth.
        const double end = std::min(1.0, static_cast<double>(s.size() - i) / (0.05 * kEffectRate));
        s[i] += static_cast<float>(level * attack * end * band.Process(noise.Next(), cutoff));
        level *= fall;
    }
    // Then bubbles: short rising chirps at scattered moments.
    synth::Noise scatter(57);
    for (int i = 0; i < 6; ++i) {
        // Spaced 0.09 s apart before the random shift, so the bubbles stay spread out. The start
        // is drawn before the pitch; swapping the two draws changes the sound.
        const double start = 0.08 + 0.09 * i + 0.03 * scatter.Next();
        const double from = 600.0 + 250.0 * scatter.Next();
        // Each chirp rises to 2.2 times its starting pitch, 600 Hz to 1320 Hz for example, a
        // little over an octave.
        AddSweep(s, kEffectRate, {start, 0.05, from, from * 2.2, 0.35f, 0.002, 0.02});
    }
    return Finish("splash", std::move(s), kEffectPeak);
}

AudioClip Shot() {
    std::vector<float> s = Silence(0.45);
    AddNoiseBurst(s, kEffectRate, {0.0, 0.08, 1.0f, 0.0005, 0.02, 3000.0, 150.0, 31});
    AddSweep(s, kEffectRate, {0.0, 0.3, 240.0, 55.0, 1.0f, 0.001, 0.07});
    AddNoiseBurst(s, kEffectRate,
                  {0.02, 0.42, 0.3f, 0.02, 0.12, 1500.0, 400.0, 37});  // bubble fizz
    return Finish("shot", std::move(s), kEffectPeak);
}

AudioClip Hit() {
    std::vector<float> s = Silence(0.3);
    AddSweep(s, kEffectRate, {0.0, 0.25, 150.0, 50.0, 1.0f, 0.001, 0.06});
    AddNoiseBurst(s, kEffectRate, {0.0, 0.03, 0.5f, 0.0003, 0.008, 1200.0, 0.0, 41});
    return Finish("hit", std::move(s), kEffectPeak);
}

// Two soft falling tones: heard over the music without startling.
AudioClip LowAir() {
    std::vector<float> s = Silence(0.7);
    AddNote(s, kEffectRate, {0.0, Pitch(81), 0.12, 0.8f}, kSoftBell, {0.005, 0.15, 0.12});
    // Drops five semitones, from 880 Hz to about 659 Hz.
    AddNote(s, kEffectRate, {0.22, Pitch(76), 0.12, 0.8f}, kSoftBell, {0.005, 0.2, 0.2});
    // Two thirds of the other effects' peak of 0.9.
    return Finish("low_air", std::move(s), 0.6f);
}

// A creature gives up: a falling thump and a burst of bubbles.
AudioClip Kill() {
    std::vector<float> s = Silence(0.6);
    AddSweep(s, kEffectRate, {0.0, 0.35, 320.0, 60.0, 1.0f, 0.002, 0.12});
    AddNote(s, kEffectRate, {0.05, Pitch(79), 0.05, 0.5f}, kPluck, {0.002, 0.1, 0.2});
    AddNoiseBurst(s, kEffectRate, {0.05, 0.5, 0.35f, 0.01, 0.15, 2200.0, 500.0, 43});
    return Finish("kill", std::move(s), kEffectPeak);
}

// Jaws closing: a low crunch.
AudioClip Bite() {
    std::vector<float> s = Silence(0.35);
    AddNoiseBurst(s, kEffectRate, {0.0, 0.2, 1.0f, 0.001, 0.05, 900.0, 80.0, 47});
    AddSweep(s, kEffectRate, {0.0, 0.2, 110.0, 45.0, 0.8f, 0.001, 0.06});
    return Finish("bite", std::move(s), kEffectPeak);
}

// Something is coming: two low rising pulses.
AudioClip Danger() {
    std::vector<float> s = Silence(0.9);
    for (int i = 0; i < 2; ++i) {
        // Each pulse climbs an octave, 70 to 140 Hz; the second starts at 0.35 s.
        AddSweep(s, kEffectRate, {0.35 * i, 0.3, 70.0, 140.0, 1.0f, 0.02, 0.1});
    }
    return Finish("danger", std::move(s), kEffectPeak);
}

struct DroneVoice {
    int midiNote;
    float gain;
};

void AddChordDrones(std::vector<float>& s, std::span<const DroneVoice> chord) {
    std::array<synth::Drone, synth::kMaxDrones> drones{};
    // Notes beyond kMaxDrones are dropped without a message, so a longer chord needs a larger
    // limit.
    const size_t count = std::min(chord.size(), drones.size());
    for (size_t i = 0; i < count; ++i) {
        const int n = static_cast<int>(i);
        // The two whole numbers run 1, 2, 3, 1, 2 over a five-note chord and the last value grows
        // by 0.17 a voice, so that no two voices move alike.
        drones[i] = {Pitch(chord[i].midiNote), chord[i].gain, 1 + n % 3, 1 + n % 3, 0.17 * n};
    }
    synth::AddLoopDrones(s, kMusicRate, std::span(drones).first(count));
}

AudioClip MusicMenu() {
    std::vector<float> s = Silence(12.0, kMusicRate);
    constexpr DroneVoice kChord[] = {{45, 1.0f}, {52, 0.7f}, {57, 0.6f}, {60, 0.5f}, {64, 0.4f}};
    AddChordDrones(s, kChord);
    constexpr int kBells[] = {69, 72, 76, 74, 67, 69, 72, 76, 69, 72, 79, 76, 74, 72, 67, 69};
    // Sixteen bells over the 12 s loop, one every 0.75 s. The constant must follow the clip's
    // length and the number of bells, or the rhythm stumbles where the loop restarts.
    constexpr double kBeat = 12.0 / 16;
    for (size_t i = 0; i < std::size(kBells); ++i) {
        // The last bell starts at 11.25 s and rings past the end; wrapping carries its tail into
        // the start of the loop, where a plain cut would be heard at every repeat.
        AddNote(s, kMusicRate, {kBeat * i, Pitch(kBells[i]), 0.0, 0.35f}, kSoftBell,
                {0.004, 0.5, 1.2}, Seam::Wrap);
    }
    synth::AddLoopWash(s, kMusicRate, 350.0, 0.08f, 2, 61);
    return Finish("music_menu", std::move(s), kMusicPeak, kMusicRate);
}

AudioClip MusicLevel() {
    std::vector<float> s = Silence(16.0, kMusicRate);
    constexpr DroneVoice kChord[] = {{38, 1.0f}, {45, 0.7f}, {50, 0.6f}, {53, 0.45f}, {57, 0.4f}};
    AddChordDrones(s, kChord);
    constexpr int kPlucks[] = {62, 65, 69, 67, 62, 65, 72, 69, 62, 65, 69, 74, 72, 69, 67, 65,
                               62, 65, 69, 67, 62, 67, 69, 72, 74, 72, 69, 67, 65, 67, 65, 62};
    // Thirty-two plucks over 16 s, one every 0.5 s.
    constexpr double kBeat = 16.0 / 32;
    for (size_t i = 0; i < std::size(kPlucks); ++i) {
        // Every fourth pluck is louder, which puts an accent every 2 s, the moments at which the
        // bass notes below start.
        const float accent = i % 4 == 0 ? 0.35f : 0.25f;
        AddNote(s, kMusicRate, {kBeat * i, Pitch(kPlucks[i]), 0.0, accent}, kPluck,
                {0.003, 0.25, 0.6}, Seam::Wrap);
    }
    constexpr int kBassLine[] = {38, 38, 41, 36, 38, 38, 43, 45};
    for (size_t i = 0; i < std::size(kBassLine); ++i) {
        AddNote(s, kMusicRate, {2.0 * i, Pitch(kBassLine[i]), 0.3, 0.6f}, kBass, {0.01, 0.6, 1.0},
                Seam::Wrap);
    }
    synth::AddLoopWash(s, kMusicRate, 500.0, 0.07f, 4, 67);
    return Finish("music_level", std::move(s), kMusicPeak, kMusicRate);
}

struct Recipe {
    std::string_view name;
    AudioClip (*make)();
};

// A recipe's position here is its index in the names, the library entries and the worker order,
// all sized from this table, so a new sound needs just one line. Names must be unique, because
// lookups stop at the first match.
constexpr std::array kRecipes = {
    Recipe{"click", Click},
    Recipe{"chimes", Chimes},
    Recipe{"fanfare", Fanfare},
    Recipe{"game_over", GameOver},
    Recipe{"coin", Coin},
    Recipe{"splash", Splash},
    Recipe{"shot", Shot},
    Recipe{"hit", Hit},
    Recipe{"low_air", LowAir},
    Recipe{"kill", Kill},
    Recipe{"bite", Bite},
    Recipe{"danger", Danger},
    Recipe{"music_menu", MusicMenu},
    Recipe{"music_level", MusicLevel},
};

constexpr auto kNames = [] {
    std::array<std::string_view, kRecipes.size()> names{};
    for (size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

// A once_flag can be neither copied nor moved, so entries stay in their array; a clip's address
// therefore holds for the life of the library, as the pointers given to players require.
struct LibraryEntry {
    std::once_flag made;
    std::optional<AudioClip> clip;
};

// The prefix decides which clips are made first and how many workers there are; a long loop named
// otherwise would be queued among the effects.
constexpr bool IsMusic(const Recipe& recipe) {
    return recipe.name.starts_with("music_");
}

// One worker per music loop, so that the loop a scene starts never waits behind another's
// (the first scene may be any); the effects follow on whichever worker is free first.
constexpr size_t kWorkerCount = [] {
    size_t loops = 0;
    for (const Recipe& recipe : kRecipes) loops += IsMusic(recipe) ? 1 : 0;
    // Two loops give two workers; with no music at all one worker would still make the effects.
    return std::max<size_t>(1, loops);
}();

// The clips and the workers that make them; the workers are joined before the clips go, at the
// end of the process.
struct ClipLibrary {
    std::array<LibraryEntry, kRecipes.size()> entries;
    std::once_flag workersStarted;
    std::atomic<size_t> nextToMake{0};  // position in kWorkerOrder
    std::array<std::thread, kWorkerCount> workers;

    ClipLibrary() = default;
    ClipLibrary(const ClipLibrary&) = delete;
    ClipLibrary& operator=(const ClipLibrary&) = delete;
    ~ClipLibrary() {
        for (std::thread& worker : workers) {
            // Destroying a thread that is still joinable ends the program, so each is joined.
            // Workers that were never started are not joinable and are skipped. The wait lasts
            // until the workers have been through the whole list, so a very early exit may pause
            // here.
            if (worker.joinable()) worker.join();
        }
    }

    const AudioClip& Made(size_t i) {
        LibraryEntry& entry = entries[i];
        // Threads asking for the same clip wait here until the one making it is done, and then all
        // see the finished clip. Should a recipe throw, the flag stays unset and the next caller
        // tries again. The clip is not replaced afterwards, so the reference stays good.
        std::call_once(entry.made, [&] { entry.clip = kRecipes[i].make(); });
        return *entry.clip;
    }
};

ClipLibrary& Library() {
    // Built on first use, and the language makes that safe when several threads arrive together.
    static ClipLibrary library;
    return library;
}

// The order the worker makes the clips in: the long music loops first.
constexpr auto kWorkerOrder = [] {
    std::array<size_t, kRecipes.size()> order{};
    size_t next = 0;
    // Two passes over the table, music then effects, each keeping table order: 12, 13, then 0 to
    // 11.
    for (const bool music : {true, false}) {
        for (size_t i = 0; i < kRecipes.size(); ++i) {
            if (IsMusic(kRecipes[i]) == music) order[next++] = i;
        }
    }
    return order;
}();

void ReportUnknown(std::string_view name) {
    std::string known;
    for (const std::string_view n : kNames) known += (known.empty() ? "" : ", ") + std::string(n);
    Log::Error("audio: no synthesised clip named '" + std::string(name) + "' (known: " + known +
               ")");
}

}  // namespace

std::span<const std::string_view> ClipNames() {
    return kNames;
}

// Makes a new clip on every call, owned by the caller, and neither reads nor fills the library;
// repeated use pays the full cost each time.
std::optional<AudioClip> SynthesizeClip(std::string_view name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name == name) return recipe.make();
    }
    ReportUnknown(name);
    return std::nullopt;
}

// Looks at the names alone, and unlike the lookups logs nothing when there is no match.
bool IsClipName(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

const AudioClip* FindClip(std::string_view name) {
    for (size_t i = 0; i < kRecipes.size(); ++i) {
        // Returns at once for a finished clip; otherwise the calling thread makes it, or waits for
        // the worker that is doing so. The library keeps ownership.
        if (kRecipes[i].name == name) return &Library().Made(i);
    }
    ReportUnknown(name);
    return nullptr;
}

void StartClipSynthesis() {
    // A browser page has no threads: there each clip is made when it is first asked for.
    if constexpr (!kSynthesisWorker) return;
    ClipLibrary& library = Library();
    // Later calls, such as when another backend is created, start no second set of threads.
    std::call_once(library.workersStarted, [&] {
        for (std::thread& worker : library.workers) {
            worker = std::thread([&] {
                // fetch_add returns the old value, so no two workers take the same position: the
                // first two get 0 and 1, one music loop each. Each worker stops at the first value
                // past the end, so the counter finishes above the number of clips, which does no
                // harm.
                for (size_t k; (k = library.nextToMake.fetch_add(1)) < kWorkerOrder.size();) {
                    library.Made(kWorkerOrder[k]);
                }
            });
        }
    });
}

}  // namespace deepreef
