// Building blocks of the clip synthesiser: a noise source, oscillators, filters, and helpers that
// add a note, a pitch sweep, a noise burst, a drone or a wash of sea noise into a sample buffer.
// Everything is deterministic: the same arguments always give the same samples.
//
// Buffers that hold a loop are written around the seam (`Seam::Wrap`): whatever runs past the end
// continues at the start, so a note ringing over the loop point does not get cut off.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace deepreef::synth {

inline constexpr double kTwoPi = 6.283185307179586;

// White noise in -1..1 from a 32-bit xorshift generator; a given seed always yields the same run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ * (2.0 / 4294967295.0) - 1.0);
    }

private:
    uint32_t state_;
};

// Sine at a fixed pitch, made by turning a unit vector a fixed angle per sample: a few multiplies
// instead of a sine call, and in double precision it stays on pitch for minutes of samples.
class SinePhasor {
public:
    SinePhasor() = default;  // silent
    SinePhasor(double frequency, int sampleRate, double startCycles = 0.0);
    double Sin() const { return sin_; }
    double Cos() const { return cos_; }
    void Advance() {
        const double c = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = c;
    }

private:
    double cos_ = 1.0;
    double sin_ = 0.0;
    double stepCos_ = 1.0;
    double stepSin_ = 0.0;
};

class OnePoleLowPass {
public:
    OnePoleLowPass(double cutoffHz, int sampleRate);
    float Process(float x) { return state_ += coefficient_ * (x - state_); }

private:
    float coefficient_;
    float state_ = 0.0f;
};

// Everything above the cutoff passes; removes rumble and DC.
class OnePoleHighPass {
public:
    OnePoleHighPass(double cutoffHz, int sampleRate) : lowPass_(cutoffHz, sampleRate) {}
    float Process(float x) { return x - lowPass_.Process(x); }

private:
    OnePoleLowPass lowPass_;
};

// Two-pole state-variable filter whose cutoff may move every sample; gives the band-pass output.
class BandPass {
public:
    BandPass(int sampleRate, float resonance)
        : sampleRate_(sampleRate), damping_(1.0f / resonance) {}
    float Process(float x, double cutoffHz);

private:
    int sampleRate_;
    float damping_;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

enum class Seam { Cut, Wrap };

// One partial of a timbre: a sine at `ratio` times the note's pitch. Its fall is `decayScale`
// times the envelope's, so bright partials can die first as in struck metal.
struct Partial {
    double ratio;
    float amplitude;
    double decayScale = 1.0;
};

// Linear attack; then an exponential fall with time constant `decay` (0 holds the level);
// after the note's length a linear release to silence.
struct Envelope {
    double attack;
    double decay;
    double release;
};

struct Note {
    double start;  // seconds into the buffer
    double frequency;
    double length;  // seconds before the release starts
    float gain;
};

// Timbres have at most this many partials; further ones are ignored.
inline constexpr size_t kMaxPartials = 8;

void AddNote(std::vector<float>& out, int sampleRate, const Note& note,
             std::span<const Partial> timbre, const Envelope& envelope, Seam seam = Seam::Cut);

// A sine gliding exponentially in pitch from `fromHz` to `toHz` over its length, with a linear
// attack and an exponential fade; for thumps and bubbles.
struct Sweep {
    double start;
    double length;
    double fromHz;
    double toHz;
    float gain;
    double attack;
    double decay;
};

void AddSweep(std::vector<float>& out, int sampleRate, const Sweep& sweep);

// Filtered noise with a linear attack and an exponential fade. A cutoff of 0 leaves that side open.
struct NoiseBurst {
    double start;
    double length;
    float gain;
    double attack;
    double decay;
    double lowPassHz;
    double highPassHz;
    uint32_t seed;
};

void AddNoiseBurst(std::vector<float>& out, int sampleRate, const NoiseBurst& burst);

// For loops: a held tone whose pitch is rounded to a whole number of cycles over the buffer, so
// that the buffer's end joins its start. A second sine `detuneCycles` cycles apart beats slowly
// against it, and its level swells `swellCycles` times per loop.
struct Drone {
    double frequency;
    float gain;
    int detuneCycles;
    int swellCycles;
    double swellPhase;  // in cycles, so that several drones do not swell together
};

// At most this many drones are rendered together; further ones are ignored.
inline constexpr size_t kMaxDrones = 8;

void AddLoopDrones(std::vector<float>& out, int sampleRate, std::span<const Drone> drones);

// For loops: low-passed noise, the sound of moving water, filtered around the seam so that the
// end joins the start, its level swelling `swellCycles` times per loop.
void AddLoopWash(std::vector<float>& out, int sampleRate, double lowPassHz, float gain,
                 int swellCycles, uint32_t seed);

// Scales the samples so that the largest magnitude becomes `peak`; silence stays silent.
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace deepreef::synth
