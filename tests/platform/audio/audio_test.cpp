/*
 * Checks sound from the samples up to the choice of output. The synthesised clips are measured for
 * length, loudness, repeatability and clean loop points; the mixer is fed flat or tiny clips so
 * that each output sample can be worked out by hand; then the silent and the SDL2_mixer backends
 * are put through one shared set of tests. Sounds are started on a numbered source and answer with
 * a voice id, and most checks follow those ids and sources. SDL's driver is chosen through an
 * environment variable, which must be set before a backend opens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/mixer.h"
#include "platform/audio/null_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/audio/synth_kit.h"
#include "platform/log/log.h"

namespace deepreef {
namespace {

// The rate of both the hand-made clips and the mix unless a test says otherwise. With the two
// equal, one clip sample becomes one output frame and no resampling takes part.
constexpr int kRate = 44100;

// A flat clip makes the mix easy to predict: each output sample is the sum of value times volume
// over the voices still playing, wherever in the clip they are.
AudioClip Constant(float value, int frames, int sampleRate = kRate) {
    return AudioClip{"constant", sampleRate,
                     std::vector<float>(static_cast<size_t>(frames), value)};
}

// Output is mono, one float per frame. Voices keep their place between calls, so two calls in a
// row give two neighbouring stretches of sound.
std::vector<float> MixFrames(Mixer& mixer, int frames, int sampleRate = kRate) {
    std::vector<float> out(static_cast<size_t>(frames), 123.0f);  // Mix must overwrite
    mixer.Mix(out.data(), frames, sampleRate);
    return out;
}

// Sum of squares, added up in double so that long clips do not lose small samples. Twice the
// amplitude gives four times the energy.
double Energy(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float x : samples) sum += static_cast<double>(x) * x;
    return sum;
}

// The largest sample regardless of sign. A peak of exactly 0 is how the tests recognise silence.
float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float x : samples) peak = std::max(peak, std::fabs(x));
    return peak;
}

// Compares only the start of a line, so the details that follow in a message can change without
// breaking the tests.
bool HasLineStartingWith(const LogCapture& log, LogLevel level, std::string_view start) {
    return std::ranges::any_of(log.lines(), [&](const LogLine& line) {
        return line.level == level && line.text.starts_with(start);
    });
}

// Points SDL at an audio driver for one test and puts the previous choice back afterwards.
class ScopedAudioDriver {
public:
    // Has to exist before the backend opens, because SDL reads the variable when its audio starts.
    // The earlier value is copied into a string, since the pointer from getenv may not survive the
    // setenv that follows.
    explicit ScopedAudioDriver(const char* driver) {
        if (const char* previous = std::getenv("SDL_AUDIODRIVER")) previous_ = previous;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        if (previous_) {
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        } else {
            // A variable that was not set before is removed again. Leaving the test's driver in
            // place would carry over into later tests in the same process.
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Empty when the variable was not set at all.
    std::optional<std::string> previous_;
};

// ---- synthesised clips ------------------------------------------------------------------------

struct LengthRange {
    // Both ends are allowed lengths.
    double min, max;  // seconds
};

// Must hold one row for each name in ClipNames(): a clip without a row fails its length test, and
// a row without a clip fails the library test. std::less<> lets the map be searched with a
// string_view directly.
const std::map<std::string, LengthRange, std::less<>> kExpectedLengths = {
    {"click", {0.01, 0.1}},       {"chimes", {0.5, 2.0}},  {"fanfare", {1.0, 3.0}},
    {"game_over", {1.0, 3.5}},    {"coin", {0.2, 1.0}},    {"splash", {0.3, 1.5}},
    {"shot", {0.1, 1.0}},         {"hit", {0.1, 0.6}},     {"music_menu", {8.0, 20.0}},
    {"music_level", {8.0, 20.0}}, {"low_air", {0.3, 1.0}}, {"kill", {0.2, 1.0}},
    {"bite", {0.1, 0.6}},         {"danger", {0.3, 1.5}},
};

// The name's prefix alone decides how a clip is tested: music must join its end to its start,
// anything else must begin and end in silence.
bool IsMusic(std::string_view name) {
    return name.starts_with("music_");
}

// Splits the library into the two groups that the effect and music suites run over. The views
// refer to the library's own text and do not copy it.
std::vector<std::string_view> ClipNamesWhere(bool music) {
    std::vector<std::string_view> names;
    for (const std::string_view name : ClipNames()) {
        if (IsMusic(name) == music) names.push_back(name);
    }
    return names;
}

// Test names may hold only letters, digits and underscores and must not repeat, so a clip name has
// to keep to that as well.
std::string ClipTestName(const testing::TestParamInfo<std::string_view>& info) {
    return std::string(info.param);
}

// |s[i+1] - 2 s[i] + s[i-1]| at every interior sample, sorted: a cut or a kink shows up here.
std::vector<float> SortedBends(const std::vector<float>& s) {
    // This is the second difference: 0 on a straight line, large where the slope changes suddenly.
    // The samples 0, 0, 1, 1 give 1 at both middle points, so a single jump shows up twice.
    std::vector<float> bends;
    // Written as i + 1 < size, not i < size - 1, because the size is unsigned and the subtraction
    // would wrap round for an empty clip.
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        bends.push_back(std::fabs(s[i + 1] - 2 * s[i] + s[i - 1]));
    }
    std::ranges::sort(bends);
    return bends;
}

// The same at the two samples either side of the loop point, played end into start.
float SeamBend(const std::vector<float>& s) {
    // One bend is centred on the last sample and one on the first, each reaching across the seam
    // for its missing neighbour. At least two samples are needed.
    const size_t n = s.size();
    return std::max(std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]),
                    std::fabs(s[1] - 2 * s[0] + s[n - 1]));
}

class SynthesisedClip : public testing::TestWithParam<std::string_view> {};

TEST_P(SynthesisedClip, IsAudibleInRangeAndOfItsLength) {
    const AudioClip* clip = FindClip(GetParam());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, GetParam());
    EXPECT_GT(clip->sampleRate, 0);
    const auto range = kExpectedLengths.find(GetParam());
    ASSERT_NE(range, kExpectedLengths.end()) << "no expected length for " << GetParam();
    EXPECT_GE(clip->Duration(), range->second.min);
    EXPECT_LE(clip->Duration(), range->second.max);
    // A NaN fails both comparisons, so it is caught here along with samples that are too large.
    EXPECT_TRUE(std::ranges::all_of(clip->samples, [](float x) { return x >= -1.0f && x <= 1.0f; }))
        << "samples outside -1..1 (or not numbers)";
    // The root mean square over the whole clip, so one loud sample in an otherwise silent clip is
    // not enough to pass.
    EXPECT_GT(std::sqrt(Energy(clip->samples) / clip->samples.size()), 0.02) << "too quiet";
}

TEST_P(SynthesisedClip, IsTheSameOnEverySynthesis) {
    // A fresh synthesis is compared sample by sample with the library's copy. Any noise in a clip
    // therefore has to come from a repeatable sequence.
    const std::optional<AudioClip> again = SynthesizeClip(GetParam());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->sampleRate, FindClip(GetParam())->sampleRate);
    EXPECT_TRUE(again->samples == FindClip(GetParam())->samples);
}

INSTANTIATE_TEST_SUITE_P(EveryClip, SynthesisedClip, testing::ValuesIn(ClipNames()), ClipTestName);

class SynthesisedEffect : public testing::TestWithParam<std::string_view> {};

TEST_P(SynthesisedEffect, StartsAndEndsInSilence) {
    // Music is left out of this suite: a loop never stops at its last sample, so its ends must
    // match each other instead of being silent.
    const AudioClip& clip = *FindClip(GetParam());
    // A sound that starts or stops on a large sample clicks.
    EXPECT_LT(std::fabs(clip.samples.front()), 0.01f);
    EXPECT_LT(std::fabs(clip.samples.back()), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(EveryEffect, SynthesisedEffect, testing::ValuesIn(ClipNamesWhere(false)),
                         ClipTestName);

class SynthesisedMusic : public testing::TestWithParam<std::string_view> {};

TEST_P(SynthesisedMusic, LoopJoinsItsEndToItsStart) {
    const std::vector<float>& s = FindClip(GetParam())->samples;
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // First the jump in value: going from the last sample to the first may be no larger than the
    // largest step between neighbours inside the loop.
    EXPECT_LE(std::fabs(s[0] - s.back()), largestStep)
        << "the seam jumps more than any step inside";
    const std::vector<float> bends = SortedBends(s);
    // Then the change in slope, held to twice the median bend. The jump check alone is loose,
    // since one sharp attack inside the music raises its limit; the median is not moved by a few
    // sharp places.
    EXPECT_LE(SeamBend(s), 2 * bends[bends.size() / 2])
        << "the seam bends more than is usual inside";
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, SynthesisedMusic, testing::ValuesIn(ClipNamesWhere(true)),
                         ClipTestName);

TEST(SynthKit, WrappedNoteRingsOnFromTheStartOfTheLoop) {
    // The note starts at sample 3000 of 4000, so its ring runs over the end of the loop and has to
    // carry on from sample 0.
    constexpr int kLoop = 4000;
    const synth::Partial timbre[] = {{1.0, 1.0, 1.0}, {2.76, 0.3, 0.4}};
    const synth::Note note{3000.0 / kRate, 880.0, 0.01, 0.5f};
    const synth::Envelope envelope{0.002, 0.05, 0.1};
    std::vector<float> loop(kLoop, 0.0f);
    synth::AddNote(loop, kRate, note, timbre, envelope, synth::Seam::Wrap);
    // The same note laid out without wrapping, in a buffer three loops long. Seam::Cut drops what
    // runs past the buffer, so the buffer has to be long enough for nothing to be dropped.
    std::vector<float> unrolled(3 * kLoop, 0.0f);  // room for the whole note
    synth::AddNote(unrolled, kRate, note, timbre, envelope, synth::Seam::Cut);
    float worst = 0.0f;
    for (size_t i = 0; i < kLoop; ++i) {
        // Folding the three stretches onto one another gives what wrapping must produce. Sample
        // 4100 of the long buffer, for example, has to appear at sample 100 of the loop.
        const float folded = unrolled[i] + unrolled[i + kLoop] + unrolled[i + 2 * kLoop];
        worst = std::max(worst, std::fabs(loop[i] - folded));
    }
    EXPECT_LT(worst, 1e-6f);
    // Sample 100 lies before the note's start at 3000, so any sound there can only be the wrapped
    // tail. Without this check, two buffers that both lost the tail would agree.
    EXPECT_GT(std::fabs(loop[100]), 1e-4f) << "the tail should have reached the start";
}

TEST(SynthKit, LoopLayersArePeriodicOverTheirBuffer) {
    constexpr int kLoop = kRate / 2;
    const synth::Drone drones[] = {{110.37, 1.0f, 1, 1, 0.0}, {173.9, 0.7f, 2, 3, 0.4}};
    const struct {
        const char* what;
        std::function<void(std::vector<float>&)> add;
    } layers[] = {
        {"drones", [&](std::vector<float>& s) { synth::AddLoopDrones(s, kRate, drones); }},
        {"wash", [](std::vector<float>& s) { synth::AddLoopWash(s, kRate, 300.0, 0.1f, 2, 5); }},
    };
    for (const auto& layer : layers) {
        std::vector<float> s(kLoop, 0.0f);
        layer.add(s);
        const std::vector<float> bends = SortedBends(s);
        // The seam may bend no more than 99 in 100 of the places inside. A layer whose waves did
        // not fit the buffer a whole number of times would be cut in mid-wave and stand out here.
        EXPECT_LE(SeamBend(s), bends[bends.size() * 99 / 100]) << layer.what;
        // A silent layer has a perfectly smooth seam, so the check above means something only if
        // there is sound.
        EXPECT_GT(Peak(s), 0.05f) << layer.what;
    }
}

TEST(ClipLibrary, ListsEveryClipTheGameUses) {
    for (const auto& [name, range] : kExpectedLengths) {
        EXPECT_NE(std::ranges::find(ClipNames(), name), ClipNames().end()) << name;
    }
    // Together with the loop above, equal sizes mean that the two lists hold the same names, so a
    // new clip without an expected length is noticed here.
    EXPECT_EQ(ClipNames().size(), kExpectedLengths.size());
}

TEST(ClipLibrary, HandsOutOneLastingCopyPerClip) {
    const AudioClip* first = FindClip("coin");
    ASSERT_NE(first, nullptr);
    // Compares addresses, not contents: callers may keep the pointer, because asking again hands
    // out the same object.
    EXPECT_EQ(FindClip("coin"), first);
    EXPECT_NE(FindClip("hit"), first);
}

// Runtimes started one after another (or side by side) all start the worker; it runs once, and
// every caller on every thread gets the one finished copy of each clip.
TEST(ClipLibrary, WorkerAndCallersOnManyThreadsShareOneFinishedCopy) {
    for (int k = 0; k < 3; ++k) StartClipSynthesis();
    constexpr int kCallers = 4;
    // Sized before the threads start, so no thread makes the outer vector grow. Each one adds only
    // to its own element, and no lock is needed.
    std::vector<std::vector<const AudioClip*>> seen(kCallers);
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t) {
        callers.emplace_back([&, t] {
            StartClipSynthesis();
            // Each caller asks in its own order, so that some meet clips the worker is making.
            for (std::size_t i = 0; i < ClipNames().size(); ++i) {
                // Steps through the list by threes from a different start in each thread: caller 0
                // asks for clips 0, 3, 6, 9, 12, 1 and so on. With 14 clips this reaches each one
                // once. If their number became a multiple of 3, each thread would see only a third
                // of them and the search below would fail.
                const std::size_t at = (i * 3 + static_cast<std::size_t>(t)) % ClipNames().size();
                seen[t].push_back(FindClip(ClipNames()[at]));
            }
        });
    }
    // All threads must be done before seen is read.
    for (std::thread& c : callers) c.join();
    for (const std::string_view name : ClipNames()) {
        const AudioClip* clip = FindClip(name);
        // Looks for the very same address in each thread's finds, so a second copy with equal
        // samples would not pass.
        for (const auto& found : seen)
            EXPECT_NE(std::ranges::find(found, clip), found.end()) << name;
        // Compared with a fresh synthesis, so that a clip handed out before it was finished would
        // show up.
        EXPECT_TRUE(clip->samples == SynthesizeClip(name)->samples) << name;
    }
    EXPECT_TRUE(IsClipName("music_level"));
    EXPECT_FALSE(IsClipName("trumpet"));
}

TEST(ClipLibrary, ReportsUnknownNames) {
    LogCapture log;
    // Both ways of asking give an empty answer for an unknown name, a null pointer here and an
    // empty optional below, instead of some substitute sound.
    EXPECT_EQ(FindClip("trumpet"), nullptr);
    EXPECT_FALSE(SynthesizeClip("trumpet").has_value());
    EXPECT_TRUE(
        HasLineStartingWith(log, LogLevel::Error, "audio: no synthesised clip named 'trumpet'"));
}

// ---- mixer ------------------------------------------------------------------------------------

TEST(Mixer, OneShotsOfTheSameClipOverlap) {
    const AudioClip& chimes = *FindClip("chimes");
    Mixer both;
    both.PlayOneShot(chimes, 0.5f, 1);
    both.PlayOneShot(chimes, 0.5f, 1);
    Mixer single;
    single.PlayOneShot(chimes, 0.5f, 1);
    const std::vector<float> two = MixFrames(both, 4096);
    const std::vector<float> one = MixFrames(single, 4096);
    EXPECT_EQ(both.PlayingVoiceCount(), 2);
    // Two equal voices in step add up to twice the amplitude and so four times the energy. At
    // volume 0.5 each, their sum stays within -1..1 and clamping cannot disturb the comparison.
    EXPECT_NEAR(Peak(two), 2 * Peak(one), 1e-5);
    EXPECT_NEAR(Energy(two), 4 * Energy(one), 1e-3 * Energy(one));
}

TEST(Mixer, LaterOneShotAddsToTheOneStillPlaying) {
    const AudioClip& chimes = *FindClip("chimes");
    Mixer mixer;
    mixer.PlayOneShot(chimes, 0.5f, 1);
    // Moves the first voice on by 2000 frames, so that the second one starts while it is in the
    // middle of the clip.
    MixFrames(mixer, 2000);
    mixer.PlayOneShot(chimes, 0.5f, 1);
    const std::vector<float> together = MixFrames(mixer, 8000);

    // The expected mix is built from two mixers with one voice each: this one brought to the same
    // point as the first voice, the other starting afresh like the second.
    Mixer early;  // the first voice alone, at the same point
    early.PlayOneShot(chimes, 0.5f, 1);
    MixFrames(early, 2000);
    const std::vector<float> earlyPart = MixFrames(early, 8000);
    Mixer late;  // the second voice alone
    late.PlayOneShot(chimes, 0.5f, 1);
    const std::vector<float> latePart = MixFrames(late, 8000);

    float worst = 0.0f;
    for (size_t i = 0; i < together.size(); ++i) {
        worst = std::max(worst, std::fabs(together[i] - (earlyPart[i] + latePart[i])));
    }
    EXPECT_LT(worst, 1e-5f);
    // Shows that the second voice really adds sound; the sample comparison alone would also hold
    // if a new voice were silent in both mixers.
    EXPECT_GT(Energy(together), 1.5 * Energy(earlyPart));
}

TEST(Mixer, OneShotDoesNotStopTheSourcesLoop) {
    const AudioClip music = Constant(0.25f, 1000);
    const AudioClip click = Constant(0.5f, 10);
    Mixer mixer;
    const VoiceId loop = mixer.PlayLoop(music, 1.0f, 7);
    const VoiceId shot = mixer.PlayOneShot(click, 1.0f, 7);
    const std::vector<float> out = MixFrames(mixer, 20);
    // While both sound the sum is 0.25 + 0.5 = 0.75. The click has only 10 frames, so by frame 15
    // the loop is alone again at 0.25.
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[15], 0.25f);
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_FALSE(mixer.IsPlaying(shot));
}

TEST(Mixer, PlayLoopReplacesOnlyTheSourcesLoop) {
    const AudioClip menu = Constant(0.1f, 1000);
    const AudioClip level = Constant(0.2f, 1000);
    Mixer mixer;
    const VoiceId first = mixer.PlayLoop(menu, 1.0f, 1);
    const VoiceId shot = mixer.PlayOneShot(menu, 1.0f, 1);
    const VoiceId other = mixer.PlayLoop(menu, 1.0f, 2);
    const VoiceId second = mixer.PlayLoop(level, 1.0f, 1);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(second));
    EXPECT_TRUE(mixer.IsPlaying(shot));
    EXPECT_TRUE(mixer.IsPlaying(other));
    // The new loop at 0.2, plus the one-shot and the other source's loop at 0.1 each, make 0.4.
    // Had the replaced loop gone on, it would be 0.5.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.2f + 0.1f + 0.1f);
}

TEST(Mixer, MasterVolumeScalesEveryVoiceIncludingPlayingOnes) {
    const AudioClip tone = Constant(0.2f, 10000);
    Mixer mixer;
    mixer.PlayLoop(tone, 1.0f, 1);
    mixer.PlayOneShot(tone, 0.5f, 2);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[3], 0.2f + 0.1f);
    // The master volume is applied while mixing, not stored in a voice as it starts: the two
    // voices already playing drop from 0.3 to 0.15 in the next block.
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.5f * (0.2f + 0.1f));
    mixer.PlayOneShot(tone, 1.0f, 3);  // starts under the new master volume too
    EXPECT_FLOAT_EQ(MixFrames(mixer, 4)[0], 0.5f * (0.2f + 0.1f + 0.2f));
    mixer.SetMasterVolume(0.0f);
    EXPECT_EQ(Peak(MixFrames(mixer, 64)), 0.0f);
    EXPECT_EQ(mixer.PlayingVoiceCount(), 3) << "silenced voices keep playing";
}

TEST(Mixer, SourceVolumeAppliesToThatSourcesPlayingVoicesOnly) {
    const AudioClip tone = Constant(0.2f, 10000);
    Mixer mixer;
    const VoiceId a1 = mixer.PlayLoop(tone, 1.0f, 1);
    const VoiceId a2 = mixer.PlayOneShot(tone, 1.0f, 1);
    const VoiceId b = mixer.PlayOneShot(tone, 1.0f, 2);
    mixer.SetSourceVolume(1, 0.25f);
    EXPECT_FLOAT_EQ(mixer.FindVoice(a1)->volume, 0.25f);
    EXPECT_FLOAT_EQ(mixer.FindVoice(a2)->volume, 0.25f);
    EXPECT_FLOAT_EQ(mixer.FindVoice(b)->volume, 1.0f);
    // Source 1's loop and one-shot give 0.05 each and source 2 still gives 0.2, 0.3 in all.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.2f * 0.25f * 2 + 0.2f);
}

TEST(Mixer, StopSourceStopsAllOfItsVoicesAndNothingElse) {
    const AudioClip tone = Constant(0.2f, 10000);
    Mixer mixer;
    mixer.PlayLoop(tone, 1.0f, 1);
    mixer.PlayOneShot(tone, 1.0f, 1);
    const VoiceId other = mixer.PlayOneShot(tone, 1.0f, 2);
    mixer.StopSource(1);
    // Source 1 had both a loop and a one-shot, and it counts as playing until both are gone.
    EXPECT_FALSE(mixer.IsSourcePlaying(1));
    EXPECT_TRUE(mixer.IsPlaying(other));
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.2f);
}

TEST(Mixer, FullPoolTakesOverTheOldestOneShotButNeverALoop) {
    const AudioClip tone = Constant(0.01f, 44100);
    Mixer mixer;
    const VoiceId loop = mixer.PlayLoop(tone, 1.0f, 100);
    std::vector<VoiceId> shots;
    // Counts from 1 because the loop already holds one voice, so loop and one-shots fill the pool
    // exactly. Each shot gets its own source, which shows that the choice of victim looks at age
    // and not at the source.
    for (int i = 1; i < Mixer::kVoiceCount; ++i) shots.push_back(mixer.PlayOneShot(tone, 1.0f, i));
    ASSERT_EQ(mixer.PlayingVoiceCount(), Mixer::kVoiceCount);

    const VoiceId extra = mixer.PlayOneShot(tone, 1.0f, 200);
    EXPECT_TRUE(mixer.IsPlaying(extra));
    EXPECT_FALSE(mixer.IsPlaying(shots[0]));
    EXPECT_TRUE(mixer.IsPlaying(shots[1]));
    EXPECT_TRUE(mixer.IsPlaying(loop));

    // A new loop also has to find room, and it takes the next oldest one-shot. The two extra
    // sounds therefore push out shots[0] and then shots[1].
    const VoiceId music = mixer.PlayLoop(tone, 1.0f, 300);
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(shots[1]));
    EXPECT_TRUE(mixer.IsPlaying(extra)) << "the newest one-shot is taken last";
    EXPECT_EQ(mixer.PlayingVoiceCount(), Mixer::kVoiceCount);
}

TEST(Mixer, RefusesANewSoundWhenEveryVoiceLoops) {
    const AudioClip tone = Constant(0.01f, 100);
    Mixer mixer;
    for (int i = 0; i < Mixer::kVoiceCount; ++i) mixer.PlayLoop(tone, 1.0f, i);
    LogCapture log;
    // Loops never give way, so with nothing but loops in the pool the new sound is refused and all
    // the loops play on.
    EXPECT_EQ(mixer.PlayOneShot(tone, 1.0f, 999), kNoVoice);
    // The expected text spells out the pool size as 32, so it has to follow if Mixer::kVoiceCount
    // changes.
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: all 32 voices hold loops"));
    for (int i = 0; i < Mixer::kVoiceCount; ++i) EXPECT_TRUE(mixer.IsSourcePlaying(i));
}

struct LifetimeCase {
    int clipRate;
    int mixRate;
    // The clip's 100 samples times mixRate / clipRate: 200 frames for 22050 played at 44100, and
    // 50 for 48000 played at 24000.
    int framesHeard;  // of a 100-sample clip
};

class MixerLifetime : public testing::TestWithParam<LifetimeCase> {};

TEST_P(MixerLifetime, OneShotEndsWhenItsClipHasPlayedThrough) {
    const AudioClip clip = Constant(0.5f, 100, GetParam().clipRate);
    Mixer mixer;
    const VoiceId voice = mixer.PlayOneShot(clip, 1.0f, 1);
    const std::vector<float> heard =
        MixFrames(mixer, GetParam().framesHeard - 1, GetParam().mixRate);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
    MixFrames(mixer, 1, GetParam().mixRate);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(Peak(MixFrames(mixer, 16, GetParam().mixRate)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerLifetime,
                         testing::Values(LifetimeCase{44100, 44100, 100},
                                         LifetimeCase{22050, 44100, 200},
                                         LifetimeCase{48000, 24000, 50}));

TEST(Mixer, ResamplesByInterpolatingBetweenSamples) {
    const AudioClip ramp{"ramp", 22050, {0.0f, 0.2f, 0.4f, 0.6f}};
    Mixer mixer;
    mixer.PlayOneShot(ramp, 1.0f, 1);
    const std::vector<float> out = MixFrames(mixer, 10, 44100);
    // At twice the clip's rate each frame moves on half a sample, so every other value is the
    // middle of two neighbours. Frame 7 is halfway from the last sample, 0.6, to the silence after
    // it, which gives 0.3.
    const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.3f, 0.0f, 0.0f};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(Mixer, LoopRunsFromItsLastSampleIntoItsFirst) {
    const AudioClip cycle{"cycle", 22050, {0.1f, 0.2f, 0.3f}};
    Mixer mixer;
    mixer.PlayLoop(cycle, 1.0f, 1);
    const std::vector<float> out = MixFrames(mixer, 14, 44100);
    // Three samples at double rate make a cycle of six frames. Frame 5 lies between the last
    // sample and the first, (0.3 + 0.1) / 2 = 0.2; a loop that faded to silence there like a
    // one-shot would give 0.15.
    const float expected[] = {0.1f,  0.15f, 0.2f,  0.25f, 0.3f, 0.2f, 0.1f,
                              0.15f, 0.2f,  0.25f, 0.3f,  0.2f, 0.1f, 0.15f};
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(Mixer, ClampsTheSumToTheOutputRange) {
    const AudioClip up = Constant(0.5f, 10);
    const AudioClip down = Constant(-0.5f, 20);
    Mixer mixer;
    for (int i = 0; i < 3; ++i) mixer.PlayOneShot(up, 1.0f, 1);
    for (int i = 0; i < 3; ++i) mixer.PlayOneShot(down, 1.0f, 2);
    const std::vector<float> out = MixFrames(mixer, 20);
    // The voices add up to 1.5 - 1.5 = 0. The limit must be applied to the finished sum: clamping
    // after the first three voices would give 1 - 1.5 = -0.5.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // The upward clips end after 10 frames, which leaves -1.5, held at -1.
    EXPECT_FLOAT_EQ(out[15], -1.0f);
    mixer.PlayOneShot(up, 1.0f, 1);
    mixer.PlayOneShot(up, 1.0f, 1);
    mixer.PlayOneShot(up, 1.0f, 1);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f);
}

TEST(Mixer, ReportsAndSurvivesBadInput) {
    const AudioClip tone = Constant(0.2f, 100);
    Mixer mixer;
    LogCapture log;
    // A clip that cannot be played gets no voice at all, while the out-of-range volumes further
    // down are corrected and the sound still plays.
    EXPECT_EQ(mixer.PlayOneShot(AudioClip{"empty", kRate, {}}, 1.0f, 1), kNoVoice);
    EXPECT_EQ(mixer.PlayLoop(AudioClip{"no rate", 0, {0.1f}}, 1.0f, 1), kNoVoice);
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: clip 'empty' has no samples"));
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: clip 'no rate' has no samples"));

    const struct {
        // Too loud becomes 1, below zero becomes 0, and a NaN becomes 0 as well. The NaN needs
        // handling of its own, since it compares false with both limits.
        float given, used;
    } volumes[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& v : volumes) {
        // Cleared for each volume, so that the message from the case before cannot satisfy the
        // check.
        log.Clear();
        const VoiceId voice = mixer.PlayOneShot(tone, v.given, 1);
        EXPECT_FLOAT_EQ(mixer.FindVoice(voice)->volume, v.used) << v.given;
        EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: voice volume")) << v.given;
        mixer.SetMasterVolume(v.given);
        EXPECT_FLOAT_EQ(mixer.MasterVolume(), v.used) << v.given;
        mixer.SetMasterVolume(1.0f);
    }

    log.Clear();
    // Starts from non-zero samples to show that a refused mix still writes silence. Otherwise
    // whatever was in the buffer would be heard.
    std::vector<float> out(8, 0.7f);
    mixer.Mix(out.data(), 8, 0);
    EXPECT_EQ(Peak(out), 0.0f);
    EXPECT_TRUE(
        HasLineStartingWith(log, LogLevel::Error, "audio: cannot mix at a sample rate of 0"));
}

// ---- the silent backend ------------------------------------------------------------------------

TEST(NullAudioBackend, RecordsEveryPlayWithClipVolumesSourceAndTime) {
    NullAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    audio.SetMasterVolume(0.8f);
    // No time has been advanced yet, so this play is recorded at time 0. Only Advance moves this
    // backend's clock, which makes the recorded times exact.
    audio.PlayOneShot(*FindClip("click"), 0.5f, 7);
    audio.Advance(0.25);
    audio.PlayLoop(*FindClip("music_menu"), 0.3f, 9);
    audio.SetMasterVolume(0.4f);
    audio.PlayOneShot(*FindClip("click"), 2.0f, 7);  // recorded as the volume actually used

    // A record keeps the values of the moment of the play: the music still shows master 0.8
    // although the master is lowered to 0.4 right after it. The last click asked for volume 2 and
    // is recorded as 1.
    const struct {
        const char* clip;
        float volume, master;
        uint32_t source;
        bool loop;
        double time;
    } expected[] = {{"click", 0.5f, 0.8f, 7, false, 0.0},
                    {"music_menu", 0.3f, 0.8f, 9, true, 0.25},
                    {"click", 1.0f, 0.4f, 7, false, 0.25}};
    ASSERT_EQ(audio.Plays().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const PlayRecord& got = audio.Plays()[i];
        EXPECT_EQ(got.clip, expected[i].clip) << i;
        EXPECT_FLOAT_EQ(got.volume, expected[i].volume) << i;
        EXPECT_FLOAT_EQ(got.master, expected[i].master) << i;
        EXPECT_EQ(got.sourceId, expected[i].source) << i;
        EXPECT_EQ(got.loop, expected[i].loop) << i;
        EXPECT_DOUBLE_EQ(got.time, expected[i].time) << i;
    }
}

TEST(NullAudioBackend, OneShotsEndAsTheClockPassesTheirLengthAndLoopsGoOn) {
    NullAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    const AudioClip& click = *FindClip("click");
    audio.PlayOneShot(click, 1.0f, 1);
    audio.PlayLoop(*FindClip("music_menu"), 1.0f, 2);
    // Stops 5 ms before the click's end; the 10 ms step after it lands 5 ms past the end.
    audio.Advance(click.Duration() - 0.005);
    EXPECT_TRUE(audio.IsSourcePlaying(1));
    audio.Advance(0.01);
    EXPECT_FALSE(audio.IsSourcePlaying(1));
    // One second longer than the music itself, so the loop must have gone round at least once to
    // be still playing.
    audio.Advance(FindClip("music_menu")->Duration() + 1.0);
    EXPECT_TRUE(audio.IsSourcePlaying(2));
    EXPECT_EQ(audio.PlayingVoiceCount(), 1);
}

TEST(NullAudioBackend, ManyShortStepsMixAsMuchAsOneLongOne) {
    NullAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    const AudioClip& click = *FindClip("click");
    audio.PlayOneShot(click, 1.0f, 1);
    // Each step is less than one output frame; rounding per step would never end the click.
    const double step = 0.4 / NullAudioBackend::kSampleRate;
    // Enough steps for the whole click plus a millisecond. The cast drops at most one step, far
    // less than that margin.
    const int steps = static_cast<int>((click.Duration() + 0.001) / step);
    for (int i = 0; i < steps; ++i) audio.Advance(step);
    EXPECT_FALSE(audio.IsSourcePlaying(1));
    EXPECT_NEAR(audio.Time(), steps * step, 1e-9);
}

TEST(NullAudioBackend, RefusesToRunItsClockBackwards) {
    NullAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    audio.Advance(1.0);
    LogCapture log;
    audio.Advance(-0.5);
    // A negative step is refused as a whole: the clock stays at 1 s and does not go back to 0.5.
    EXPECT_DOUBLE_EQ(audio.Time(), 1.0);
    EXPECT_TRUE(
        HasLineStartingWith(log, LogLevel::Error, "audio: cannot advance the silent backend"));
}

// ---- both backends ------------------------------------------------------------------------------

struct BackendCase {
    // What one backend needs to run the shared tests: a name for the test, a way to build it, and
    // a way to let time pass. The silent backend has its clock advanced; the SDL one has to wait
    // for real.
    const char* name;
    std::function<std::unique_ptr<AudioBackend>()> make;
    std::function<void(AudioBackend&, double seconds)> passTime;
};

// googletest finds this through the argument's type, so it has to stay in the same namespace as
// BackendCase. Failures then show the backend's name instead of the struct's raw bytes.
void PrintTo(const BackendCase& backend, std::ostream* os) {
    *os << backend.name;
}

// The same behaviour asked of the silent backend and of SDL2_mixer on SDL's dummy driver (which
// consumes sound in real time, so these tests use loops or sounds far longer than they take).
class EveryBackend : public testing::TestWithParam<BackendCase> {
protected:
    void SetUp() override {
        audio_ = GetParam().make();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so Close has to
        // cope with a backend that did not open.
        ASSERT_TRUE(audio_->Open());
    }
    void TearDown() override { audio_->Close(); }

    // SDL's channel volumes have 128 steps.
    static constexpr float kGainStep = 1.0f / 128;

    // Declared before audio_ on purpose of order: members are built from top to bottom and
    // destroyed in reverse, so the driver is chosen before the backend opens and put back only
    // after the backend is gone.
    ScopedAudioDriver driver_{"dummy"};
    std::unique_ptr<AudioBackend> audio_;
    // The library's lasting copies, held by reference. The music runs for at least 8 s and
    // game_over for at least 1 s, so neither ends by itself during a short test.
    const AudioClip& menu_ = *FindClip("music_menu");
    const AudioClip& level_ = *FindClip("music_level");
    const AudioClip& longShot_ = *FindClip("game_over");
};

TEST_P(EveryBackend, MasterVolumeReachesVoicesAlreadyPlaying) {
    const VoiceId music = audio_->PlayLoop(menu_, 0.8f, 1);
    const VoiceId other = audio_->PlayLoop(level_, 0.5f, 2);
    EXPECT_NEAR(audio_->VoiceGain(music), 0.8f, kGainStep);
    audio_->SetMasterVolume(0.5f);
    // Gain is the voice's volume times the master: 0.8 x 0.5 = 0.4 here and 0.5 x 0.5 = 0.25 for
    // the other. A voice started afterwards gets the same factor.
    EXPECT_NEAR(audio_->VoiceGain(music), 0.4f, kGainStep);
    EXPECT_NEAR(audio_->VoiceGain(other), 0.25f, kGainStep);
    const VoiceId later = audio_->PlayLoop(menu_, 1.0f, 3);
    EXPECT_NEAR(audio_->VoiceGain(later), 0.5f, kGainStep);
    EXPECT_FLOAT_EQ(audio_->MasterVolume(), 0.5f);
}

TEST_P(EveryBackend, SourceVolumeReachesOnlyThatSourcesVoices) {
    const VoiceId music = audio_->PlayLoop(menu_, 1.0f, 1);
    const VoiceId effect = audio_->PlayOneShot(longShot_, 1.0f, 1);
    const VoiceId other = audio_->PlayLoop(level_, 1.0f, 2);
    audio_->SetMasterVolume(0.5f);
    audio_->SetSourceVolume(1, 0.5f);
    // Source and master volume multiply, 0.5 x 0.5 = 0.25, for the loop and the one-shot alike.
    // Source 2 feels only the master.
    EXPECT_NEAR(audio_->VoiceGain(music), 0.25f, kGainStep);
    EXPECT_NEAR(audio_->VoiceGain(effect), 0.25f, kGainStep);
    EXPECT_NEAR(audio_->VoiceGain(other), 0.5f, kGainStep);
}

TEST_P(EveryBackend, OneShotsOverlapWhatTheSourceAlreadyPlays) {
    const VoiceId music = audio_->PlayLoop(menu_, 1.0f, 1);
    const VoiceId first = audio_->PlayOneShot(longShot_, 1.0f, 1);
    const VoiceId second = audio_->PlayOneShot(longShot_, 1.0f, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio_->PlayingVoiceCount(), 3);
    for (const VoiceId v : {music, first, second}) EXPECT_GT(audio_->VoiceGain(v), 0.0f);
}

TEST_P(EveryBackend, NewLoopReplacesTheSourcesLoop) {
    const VoiceId first = audio_->PlayLoop(menu_, 1.0f, 1);
    const VoiceId second = audio_->PlayLoop(level_, 1.0f, 1);
    // The gain of a voice that has gone is exactly 0, which lets these tests ask about an old id
    // without touching whatever plays now.
    EXPECT_EQ(audio_->VoiceGain(first), 0.0f);
    EXPECT_GT(audio_->VoiceGain(second), 0.0f);
    EXPECT_EQ(audio_->PlayingVoiceCount(), 1);
}

TEST_P(EveryBackend, StopSourceSilencesOnlyThatSource) {
    audio_->PlayLoop(menu_, 1.0f, 1);
    audio_->PlayOneShot(longShot_, 1.0f, 1);
    audio_->PlayLoop(level_, 1.0f, 2);
    audio_->StopSource(1);
    EXPECT_FALSE(audio_->IsSourcePlaying(1));
    EXPECT_TRUE(audio_->IsSourcePlaying(2));
    EXPECT_EQ(audio_->PlayingVoiceCount(), 1);
}

TEST_P(EveryBackend, FullPoolTakesOverTheOldestOneShot) {
    const VoiceId music = audio_->PlayLoop(menu_, 1.0f, 1);
    std::vector<VoiceId> shots;
    // Counts from 1 because the music holds a voice already. All these shots share source 2, so
    // only their age tells them apart.
    for (int i = 1; i < VoicePool::kSize; ++i)
        shots.push_back(audio_->PlayOneShot(longShot_, 1.0f, 2));
    ASSERT_EQ(audio_->PlayingVoiceCount(), VoicePool::kSize);
    const VoiceId extra = audio_->PlayOneShot(longShot_, 0.5f, 3);
    EXPECT_NEAR(audio_->VoiceGain(extra), 0.5f, kGainStep);
    // The new sound has taken over the oldest shot's place, yet the old id reads 0 and not the new
    // sound's 0.5. An id has to stand for one play, not for a place in the pool.
    EXPECT_EQ(audio_->VoiceGain(shots.front()), 0.0f);
    EXPECT_GT(audio_->VoiceGain(shots[1]), 0.0f);
    EXPECT_GT(audio_->VoiceGain(music), 0.0f);
    EXPECT_EQ(audio_->PlayingVoiceCount(), VoicePool::kSize);
}

TEST_P(EveryBackend, FinishedOneShotFreesItsVoiceBeforeAnyIsTakenOver) {
    audio_->PlayLoop(menu_, 1.0f, 1);
    const VoiceId oldest = audio_->PlayOneShot(longShot_, 1.0f, 2);
    audio_->PlayOneShot(*FindClip("click"), 1.0f, 3);
    // Counts from 3 because the music, the oldest shot and the click hold three voices; this fills
    // the pool exactly.
    for (int i = 3; i < VoicePool::kSize; ++i) audio_->PlayOneShot(longShot_, 1.0f, 2);
    // Waits in steps of 10 ms, 2 s at the most, and stops as soon as the click is over. Under the
    // SDL backend this is real time, and waiting longer could let the long shots end as well.
    for (int i = 0; i < 200 && audio_->IsSourcePlaying(3); ++i) GetParam().passTime(*audio_, 0.01);
    ASSERT_FALSE(audio_->IsSourcePlaying(3)) << "the click should have ended";
    const VoiceId next = audio_->PlayOneShot(longShot_, 1.0f, 4);
    EXPECT_GT(audio_->VoiceGain(next), 0.0f);
    // The oldest shot would be the one to go if the pool were thought full, so its still sounding
    // shows that the click's freed voice was found first.
    EXPECT_GT(audio_->VoiceGain(oldest), 0.0f) << "a free voice was there; nothing should give way";
}

TEST_P(EveryBackend, RecordsPlaysWithTheVolumesTheyStartedAt) {
    audio_->SetMasterVolume(0.6f);
    audio_->PlayLoop(menu_, 0.7f, 4);
    audio_->PlayOneShot(*FindClip("coin"), 0.9f, 5);
    ASSERT_EQ(audio_->Plays().size(), 2u);
    const PlayRecord& music = audio_->Plays()[0];
    const PlayRecord& coin = audio_->Plays()[1];
    EXPECT_EQ(music.clip, "music_menu");
    EXPECT_FLOAT_EQ(music.volume, 0.7f);
    EXPECT_FLOAT_EQ(music.master, 0.6f);
    EXPECT_EQ(music.sourceId, 4u);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(coin.clip, "coin");
    EXPECT_FLOAT_EQ(coin.volume, 0.9f);
    EXPECT_EQ(coin.sourceId, 5u);
    EXPECT_FALSE(coin.loop);
    // Only the order is checked, since the SDL backend runs in real time and gives no exact times.
    EXPECT_LE(music.time, coin.time);
}

TEST_P(EveryBackend, CloseStopsEverythingAndReopeningKeepsTheMasterVolume) {
    audio_->SetMasterVolume(0.25f);
    audio_->PlayLoop(menu_, 1.0f, 1);
    audio_->Close();
    EXPECT_FALSE(audio_->IsOpen());
    EXPECT_EQ(audio_->PlayingVoiceCount(), 0);
    {
        // The capture covers the refused play alone and ends before the backend opens again.
        LogCapture log;
        EXPECT_EQ(audio_->PlayOneShot(menu_, 1.0f, 1), kNoVoice);
        EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: 'music_menu' played while"));
    }
    // The one entry is the loop from before Close, so closing stops the voices but keeps the
    // record of plays.
    EXPECT_EQ(audio_->Plays().size(), 1u) << "a refused play is not recorded";
    ASSERT_TRUE(audio_->Open());
    const VoiceId music = audio_->PlayLoop(menu_, 1.0f, 1);
    // The master volume is not set again after reopening; 1 x 0.25 shows that it was kept while
    // closed.
    EXPECT_NEAR(audio_->VoiceGain(music), 0.25f, kGainStep);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, EveryBackend,
    testing::Values(BackendCase{"null", [] { return std::make_unique<NullAudioBackend>(); },
                                [](AudioBackend& audio, double seconds) {
                                    static_cast<NullAudioBackend&>(audio).Advance(seconds);
                                }},
                    BackendCase{
                        "sdl_mixer", [] { return std::make_unique<SdlMixerAudioBackend>(); },
                        [](AudioBackend&, double seconds) {
                            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the device backend and the choice between backends
// ------------------------------------------

TEST(SdlMixerAudioBackend, OpensOnTheDummyDriverPlaysAndCloses) {
    ScopedAudioDriver driver("dummy");
    // Starts before Open, so that the line telling which driver was opened is captured.
    LogCapture log;
    SdlMixerAudioBackend audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Info, "audio: sound device open (driver dummy"));
    // Every library clip converts to the device's format and starts.
    uint32_t source = 1;
    // Each clip gets a source of its own, and the whole library fits into the pool at once, so no
    // clip has to push out another.
    for (const std::string_view name : ClipNames()) {
        EXPECT_NE(audio.PlayOneShot(*FindClip(name), 1.0f, source++), kNoVoice) << name;
    }
    EXPECT_EQ(audio.Plays().size(), ClipNames().size());
    audio.Close();
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(HasLineStartingWith(log, LogLevel::Error, ""));
}

TEST(SdlMixerAudioBackend, FailsCleanlyWhenNoDeviceOpens) {
    ScopedAudioDriver driver("no_such_driver");
    LogCapture log;
    SdlMixerAudioBackend audio;
    EXPECT_FALSE(audio.Open());
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Error, "audio: cannot start SDL audio"));
    // After a failed Open the object can still be called: plays are refused with kNoVoice and
    // leave no record.
    EXPECT_EQ(audio.PlayOneShot(*FindClip("click"), 1.0f, 1), kNoVoice);
    EXPECT_TRUE(audio.Plays().empty());
}

TEST(CreateAudioBackend, UsesTheDeviceWhenOneOpens) {
    ScopedAudioDriver driver("dummy");
    const std::unique_ptr<AudioBackend> audio = CreateAudioBackend(false);
    EXPECT_EQ(audio->Name(), "sdl_mixer");
    // The backend comes back already open, so the caller does not call Open itself.
    EXPECT_TRUE(audio->IsOpen());
}

TEST(CreateAudioBackend, FallsBackToTheSilentBackendWithoutADevice) {
    ScopedAudioDriver driver("no_such_driver");
    LogCapture log;
    const std::unique_ptr<AudioBackend> audio = CreateAudioBackend(false);
    EXPECT_EQ(audio->Name(), "null");
    EXPECT_TRUE(audio->IsOpen());
    EXPECT_TRUE(HasLineStartingWith(log, LogLevel::Warning, "audio: no sound device"));
    // The fallback is open and gives out real voice ids, so code that plays sounds need not know
    // that nothing can be heard.
    EXPECT_NE(audio->PlayOneShot(*FindClip("click"), 1.0f, 1), kNoVoice);
}

TEST(CreateAudioBackend, HeadlessRunsNeverTouchTheDevice) {
    ScopedAudioDriver driver("no_such_driver");  // opening a device would fail loudly
    LogCapture log;
    const std::unique_ptr<AudioBackend> audio = CreateAudioBackend(true);
    EXPECT_EQ(audio->Name(), "null");
    EXPECT_TRUE(audio->IsOpen());
    // The driver set above cannot open, so even one attempt would have left a line in the log. An
    // empty log shows that no device was tried.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace deepreef
