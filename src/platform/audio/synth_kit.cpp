/*
 * Mixes synthesised sounds into a float buffer. The Add functions sum onto what is already there
 * and never resize it, so the caller sets its length first and can layer calls. Times in seconds
 * become sample counts, and decay times become per-sample factors, before the sample loops start.
 * Notes, sweeps and bursts are placed at a start time, while drones and wash fill the whole buffer
 * with material that repeats exactly over its length. NormalizePeak rescales the finished mix, so
 * anything added after it is not counted in the peak.
 */
#include "platform/audio/synth_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace deepreef::synth {
namespace {

// Rounds to the nearest sample, so 0.01 s at 44100 Hz gives 441. Zero and negative times give 0,
// which keeps a negative value from turning into a huge unsigned count.
size_t SampleCount(double seconds, int sampleRate) {
    return seconds > 0.0 ? static_cast<size_t>(std::lround(seconds * sampleRate)) : 0;
}

// Per-sample factor of an exponential fall with the given time constant; 1 when there is none.
double FallFactor(double timeConstant, int sampleRate) {
    // Multiplying by this once per sample leaves 1/e, about 37%, of the level after timeConstant
    // seconds.
    return timeConstant > 0.0 ? std::exp(-1.0 / (timeConstant * sampleRate)) : 1.0;
}

// Short linear ramps at both ends of a sound that is cut off at a fixed length, so that neither
// its start nor its cut clicks.
double EdgeRamp(size_t i, size_t total, double attackSamples, double endSamples) {
    // The first sample is always 0. The last, at i = total - 1, is one step above silence: with
    // 240 end samples it is 1/240 of the level.
    const double in = std::min(1.0, static_cast<double>(i) / attackSamples);
    const double out = std::min(1.0, static_cast<double>(total - i) / endSamples);
    return in * out;
}

// 240 samples at 48000 Hz.
constexpr double kEndRampSeconds = 0.005;

}  // namespace

// The start is given in cycles, not radians: 0.25 begins at the sine's peak.
SinePhasor::SinePhasor(double frequency, int sampleRate, double startCycles)
    : cos_(std::cos(kTwoPi * startCycles)),
      sin_(std::sin(kTwoPi * startCycles)),
      stepCos_(std::cos(kTwoPi * frequency / sampleRate)),
      stepSin_(std::sin(kTwoPi * frequency / sampleRate)) {}

// A cutoff of 0 gives a coefficient of 0, and the output then never leaves 0. AddNoiseBurst
// therefore bypasses the filter for an open side instead of passing 0 through.
OnePoleLowPass::OnePoleLowPass(double cutoffHz, int sampleRate)
    : coefficient_(static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate))) {}

float BandPass::Process(float x, double cutoffHz) {
    const double limited = std::min(cutoffHz, sampleRate_ / 6.0);  // keeps the filter stable
    // At the cap of a sixth of the sample rate this is 2 sin(pi/6) = 1, so f never exceeds 1.
    const float f = static_cast<float>(2.0 * std::sin(kTwoPi * 0.5 * limited / sampleRate_));
    // The order matters: low_ moves using the previous band_, then high uses the new low_, and
    // band_ is updated last.
    low_ += f * band_;
    const float high = x - low_ - damping_ * band_;
    band_ += f * high;
    return band_;
}

void AddNote(std::vector<float>& out, int sampleRate, const Note& note,
             std::span<const Partial> timbre, const Envelope& envelope, Seam seam) {
    const size_t n = out.size();
    const size_t start = SampleCount(note.start, sampleRate);
    // An empty buffer would make the modulo below divide by zero. With Seam::Cut a start past the
    // end has nothing to write, while Seam::Wrap folds it back into the loop.
    if (n == 0 || (seam == Seam::Cut && start >= n)) return;
    std::array<SinePhasor, kMaxPartials> oscillators;
    std::array<double, kMaxPartials> levels{};
    std::array<double, kMaxPartials> falls{};
    size_t count = 0;
    for (const Partial& partial : timbre.first(std::min(kMaxPartials, timbre.size()))) {
        const double frequency = note.frequency * partial.ratio;
        if (frequency >= 0.5 * sampleRate) continue;  // would fold back as a false pitch
        // Kept partials are packed to the front of the arrays, so the sample loop runs over count
        // entries and skipped ones cost nothing.
        oscillators[count] = SinePhasor(frequency, sampleRate);
        levels[count] = static_cast<double>(note.gain) * partial.amplitude;
        falls[count] = FallFactor(envelope.decay * partial.decayScale, sampleRate);
        ++count;
    }
    const size_t held = SampleCount(note.length, sampleRate);
    // At least one sample, because the release ramp divides by it.
    const size_t release = std::max<size_t>(1, SampleCount(envelope.release, sampleRate));
    const size_t total = held + release;
    // Cut stops at the buffer's end. Wrap writes the whole note, and one longer than the buffer
    // goes round again and adds onto itself.
    const size_t written = seam == Seam::Cut ? std::min(total, n - start) : total;
    const double attackRate = 1.0 / std::max(1.0, envelope.attack * sampleRate);
    size_t at = start % n;
    for (size_t i = 0; i < written; ++i) {
        double shape = std::min(1.0, static_cast<double>(i) * attackRate);
        // With held = 100 and release = 10, sample 105 is scaled by 5/10. The exponential fall
        // goes on underneath, since levels keep shrinking during the release.
        if (i > held) shape *= static_cast<double>(total - i) / release;
        // Partials in the inner loop: their oscillators are independent, so they run side by side.
        double sum = 0.0;
        for (size_t p = 0; p < count; ++p) {
            sum += levels[p] * oscillators[p].Sin();
            oscillators[p].Advance();
            levels[p] *= falls[p];
        }
        out[at] += static_cast<float>(shape * sum);
        if (++at == n) at = 0;
    }
}

void AddSweep(std::vector<float>& out, int sampleRate, const Sweep& sweep) {
    const size_t start = SampleCount(sweep.start, sampleRate);
    const size_t total = SampleCount(sweep.length, sampleRate);
    if (total == 0 || start >= out.size()) return;
    const size_t count = std::min(total, out.size() - start);
    // The ratio applied per sample, so that total steps multiply the pitch by toHz / fromHz;
    // fromHz must not be 0. It uses the full length rather than the clipped count, so a sweep that
    // meets the buffer's end keeps its pitch curve.
    const double glide = std::pow(sweep.toHz / sweep.fromHz, 1.0 / static_cast<double>(total));
    const double fall = FallFactor(sweep.decay, sampleRate);
    const double attack = std::max(1.0, sweep.attack * sampleRate);
    const double endRamp = kEndRampSeconds * sampleRate;
    double frequency = sweep.fromHz;
    double phase = 0.0;
    double level = sweep.gain;
    for (size_t i = 0; i < count; ++i) {
        const double shape = EdgeRamp(i, total, attack, endRamp);
        out[start + i] += static_cast<float>(level * shape * std::sin(kTwoPi * phase));
        // Phase is summed in cycles from the current pitch, which keeps the wave continuous while
        // the pitch moves. Dropping whole cycles keeps the sine's argument small.
        phase += frequency / sampleRate;
        phase -= std::floor(phase);
        frequency *= glide;
        level *= fall;
    }
}

void AddNoiseBurst(std::vector<float>& out, int sampleRate, const NoiseBurst& burst) {
    const size_t start = SampleCount(burst.start, sampleRate);
    const size_t total = SampleCount(burst.length, sampleRate);
    if (total == 0 || start >= out.size()) return;
    const size_t count = std::min(total, out.size() - start);
    // Seeded afresh on each call, so a burst does not depend on what was rendered before it.
    Noise noise(burst.seed);
    OnePoleLowPass lowPass(burst.lowPassHz, sampleRate);
    OnePoleHighPass highPass(burst.highPassHz, sampleRate);
    const double fall = FallFactor(burst.decay, sampleRate);
    const double attack = std::max(1.0, burst.attack * sampleRate);
    const double endRamp = kEndRampSeconds * sampleRate;
    double level = burst.gain;
    for (size_t i = 0; i < count; ++i) {
        float x = noise.Next();
        if (burst.lowPassHz > 0.0) x = lowPass.Process(x);
        if (burst.highPassHz > 0.0) x = highPass.Process(x);
        out[start + i] += static_cast<float>(level * EdgeRamp(i, total, attack, endRamp) * x);
        level *= fall;
    }
}

void AddLoopDrones(std::vector<float>& out, int sampleRate, std::span<const Drone> drones) {
    if (out.empty()) return;
    const double seconds = static_cast<double>(out.size()) / sampleRate;
    struct Voice {
        SinePhasor tone, beat, swell;
        double gain = 0.0;
    };
    std::array<Voice, kMaxDrones> voices;
    const size_t count = std::min(kMaxDrones, drones.size());
    for (size_t d = 0; d < count; ++d) {
        const Drone& drone = drones[d];
        // Over a 4 s buffer, 55.3 Hz is 221.2 cycles, rounded to 221, which plays at 55.25 Hz. The
        // minimum of one cycle keeps very low pitches from rounding to a constant.
        const double frequency = std::max(1.0, std::round(drone.frequency * seconds)) / seconds;
        // detuneCycles and swellCycles are integers, so the second sine and the swell also
        // complete whole cycles and meet at the seam.
        voices[d] = {SinePhasor(frequency, sampleRate),
                     SinePhasor(frequency + drone.detuneCycles / seconds, sampleRate),
                     SinePhasor(drone.swellCycles / seconds, sampleRate, drone.swellPhase),
                     drone.gain};
    }
    for (float& sample : out) {
        double sum = 0.0;
        for (size_t d = 0; d < count; ++d) {
            Voice& v = voices[d];
            // sin 2x = 2 sin x cos x: a soft second harmonic without another oscillator.
            const double secondHarmonic = 2.0 * v.tone.Sin() * v.tone.Cos();
            const double voice = v.tone.Sin() + v.beat.Sin() + 0.3 * secondHarmonic;
            // The swell moves the level between 0.3 and 1.0 of the gain, so a drone never fades
            // out completely.
            sum += v.gain * (0.65 + 0.35 * v.swell.Sin()) * voice;
            v.tone.Advance();
            v.beat.Advance();
            v.swell.Advance();
        }
        sample += static_cast<float>(0.4 * sum);
    }
}

void AddLoopWash(std::vector<float>& out, int sampleRate, double lowPassHz, float gain,
                 int swellCycles, uint32_t seed) {
    const size_t n = out.size();
    if (n == 0 || lowPassHz <= 0.0) return;
    // Random values two per period of the cutoff, joined by smooth cubic curves: noise with little
    // above the cutoff, at a fraction of a filter's cost. The values wrap around the loop, so the
    // curve that leaves the last value arrives at the first.
    const size_t points = std::max<size_t>(
        4, static_cast<size_t>(std::lround(2.0 * lowPassHz * static_cast<double>(n) / sampleRate)));
    std::vector<float> values(points);
    Noise noise(seed);
    for (float& v : values) v = noise.Next();
    std::vector<float> water(n);
    double energy = 0.0;
    for (size_t k = 0; k < points; ++k) {
        const float p0 = values[(k + points - 1) % points];
        const float p1 = values[k];
        const float p2 = values[(k + 1) % points];
        const float p3 = values[(k + 2) % points];
        // Integer bounds cover the buffer without gaps or overlaps even when n is not a multiple
        // of points: 10 samples over 4 points split at 0, 2, 5, 7 and 10.
        const size_t begin = k * n / points;
        const size_t end = (k + 1) * n / points;
        const float step = 1.0f / static_cast<float>(end - begin);
        for (size_t i = begin; i < end; ++i) {
            const float t = static_cast<float>(i - begin) * step;
            // Catmull-Rom: passes through every value with a continuous slope.
            const float x = p1 + 0.5f * t *
                                     (p2 - p0 +
                                      t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 +
                                           t * (3.0f * (p1 - p2) + p3 - p0)));
            water[i] = x;
            energy += static_cast<double>(x) * x;
        }
    }
    const double rms = std::sqrt(energy / static_cast<double>(n));
    if (rms <= 0.0) return;
    SinePhasor swell(swellCycles / (static_cast<double>(n) / sampleRate), sampleRate);
    // Dividing by the measured RMS makes gain the wash's RMS level before the swell, whatever the
    // seed and cutoff. Peaks can go higher.
    const double scale = gain / rms;
    for (size_t i = 0; i < n; ++i) {
        out[i] += static_cast<float>(scale * (0.6 + 0.4 * swell.Sin()) * water[i]);
        swell.Advance();
    }
}

void NormalizePeak(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (const float x : samples) largest = std::max(largest, std::fabs(x));
    // Silent or empty input stops here, before the division by largest.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& x : samples) x *= scale;
}

}  // namespace deepreef::synth
