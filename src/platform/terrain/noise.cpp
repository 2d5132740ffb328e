/*
 * Turns lattice coordinates and a seed into smooth noise in three steps: hash a lattice point,
 * pick a gradient direction from the hash, then blend the corner gradients' contributions across
 * the cell. Fractal layers that noise over octaves one point at a time. FractalNoiseAt gives the
 * 2D result for many points, keeping a table of gradients per octave when the points lie close
 * enough together. Both routes share Noise2 and the same octave seeds, so a change to one must be
 * made in the other or their results drift apart.
 */
#include "platform/terrain/noise.h"

#include <algorithm>
#include <cmath>

namespace deepreef::terrain {
namespace {

// Each step can be undone on 32 bits, so different inputs never give the same output. Zero maps to
// zero.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Has zero slope and curvature at 0 and 1, so neighbouring cells join without a visible crease.
// Fade(0.25) is about 0.104 and Fade(0.5) is 0.5.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The directions have unit length, which the scale in Noise2 relies on. The low three hash bits
// choose one of the eight.
glm::vec2 Gradient2(int x, int y, uint32_t seed) {
    constexpr float kDiagonal = 0.70710678f;
    constexpr glm::vec2 kDirections[8] = {{1, 0},
                                          {-1, 0},
                                          {0, 1},
                                          {0, -1},
                                          {kDiagonal, kDiagonal},
                                          {-kDiagonal, kDiagonal},
                                          {kDiagonal, -kDiagonal},
                                          {-kDiagonal, -kDiagonal}};
    return kDirections[HashLattice(x, y, 0, seed) & 7u];
}

// These directions have length sqrt(2), unlike the unit ones in 2D, so the 3D noise applies no
// scale at the end.
glm::vec3 Gradient3(int x, int y, int z, uint32_t seed) {
    constexpr glm::vec3 kDirections[12] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                           {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                           {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    return kDirections[HashLattice(x, y, z, seed) % 12u];
}

// 2D gradient noise with the lattice's gradients from `gradient(x, y)`.
template <class GradientAt>
float Noise2(glm::vec2 p, const GradientAt& gradient) {
    // Floor, not truncation, keeps f in 0..1 for negative points: -0.25 lies in cell -1 with f =
    // 0.75.
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    // A corner contributes nothing at its own position, which makes the noise zero at integer
    // points.
    const auto corner = [&](int dx, int dy) {
        return glm::dot(gradient(x + dx, y + dy), f - glm::vec2(dx, dy));
    };
    const float u = Fade(f.x);
    const float v = Fade(f.y);
    const float bottom = glm::mix(corner(0, 0), corner(1, 0), u);
    const float top = glm::mix(corner(0, 1), corner(1, 1), u);
    // At a cell's centre each corner is 0.7071 away, so four unit gradients pointing there give
    // 0.7071; the factor brings that peak to about 1.
    return 1.4142f * glm::mix(bottom, top, v);
}

// The gradients of a rectangle of lattice points, hashed once each.
class GradientTable {
public:
    // `high` is inclusive. Rows are stored one after another, in the order the lookup computes.
    GradientTable(glm::ivec2 low, glm::ivec2 high, uint32_t seed)
        : low_(low), columns_(high.x - low.x + 1) {
        gradients_.reserve(static_cast<std::size_t>(columns_) * (high.y - low.y + 1));
        for (int y = low.y; y <= high.y; ++y) {
            for (int x = low.x; x <= high.x; ++x) gradients_.push_back(Gradient2(x, y, seed));
        }
    }
    // Called like the hashing lambda in GradientNoise, so Noise2 accepts either. There is no
    // bounds check: the point must lie within low..high.
    glm::vec2 operator()(int x, int y) const {
        return gradients_[static_cast<std::size_t>((y - low_.y) * columns_ + (x - low_.x))];
    }

private:
    glm::ivec2 low_;
    int columns_;
    std::vector<glm::vec2> gradients_;
};

template <class Point>
float Fractal(Point p, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        // A seed per octave keeps the layers from being scaled copies of one pattern. The unsigned
        // arithmetic wraps.
        sum += amplitude * GradientNoise(p, seed + static_cast<uint32_t>(octave) * 0x9e3779b9u);
        total += amplitude;
        amplitude *= 0.5f;
        p *= 2.0f;
    }
    // Divides by the summed weights, 1.875 for four octaves; with no octaves the result is 0.
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace

// Mixes between coordinates, so their order matters and (1, 2) is not treated like (2, 1).
// Negative coordinates wrap to unsigned values.
uint32_t HashLattice(int x, int y, int z, uint32_t seed) {
    uint32_t h = Mix(seed ^ 0x68e31da4u);
    h = Mix(h ^ static_cast<uint32_t>(x));
    h = Mix(h ^ static_cast<uint32_t>(y) * 0x27d4eb2fu);
    return Mix(h ^ static_cast<uint32_t>(z) * 0x165667b1u);
}

float GradientNoise(glm::vec2 p, uint32_t seed) {
    return Noise2(p, [seed](int x, int y) { return Gradient2(x, y, seed); });
}

float GradientNoise(glm::vec3 p, uint32_t seed) {
    const glm::vec3 cell = glm::floor(p);
    const glm::vec3 f = p - cell;
    const glm::ivec3 i(cell);
    const auto corner = [&](int dx, int dy, int dz) {
        return glm::dot(Gradient3(i.x + dx, i.y + dy, i.z + dz, seed), f - glm::vec3(dx, dy, dz));
    };
    const glm::vec3 w(Fade(f.x), Fade(f.y), Fade(f.z));
    const float near = glm::mix(glm::mix(corner(0, 0, 0), corner(1, 0, 0), w.x),
                                glm::mix(corner(0, 1, 0), corner(1, 1, 0), w.x), w.y);
    const float far = glm::mix(glm::mix(corner(0, 0, 1), corner(1, 0, 1), w.x),
                               glm::mix(corner(0, 1, 1), corner(1, 1, 1), w.x), w.y);
    return glm::mix(near, far, w.z);
}

float FractalNoise(glm::vec2 p, uint32_t seed, int octaves) {
    return Fractal(p, seed, octaves);
}

float FractalNoise(glm::vec3 p, uint32_t seed, int octaves) {
    return Fractal(p, seed, octaves);
}

std::vector<float> FractalNoiseAt(std::span<const glm::vec2> points, uint32_t seed, int octaves) {
    std::vector<float> sums(points.size(), 0.0f);
    float amplitude = 1.0f;
    float total = 0.0f;
    float scale = 1.0f;  // a power of two, so points * scale is what Fractal's doubling reaches
    // The empty check protects the read of points[0] below.
    for (int octave = 0; octave < octaves && !points.empty(); ++octave) {
        const uint32_t octaveSeed = seed + static_cast<uint32_t>(octave) * 0x9e3779b9u;
        glm::vec2 low = glm::floor(points[0] * scale);
        glm::vec2 high = low;
        for (const glm::vec2 p : points) {
            low = glm::min(low, glm::floor(p * scale));
            high = glm::max(high, glm::floor(p * scale));
        }
        // Lattice points per axis: cells 0 to 9 need corners 0 to 10, which is 9 - 0 + 2 = 11. For
        // 100 points the table may hold up to 464 gradients.
        const glm::vec2 span = high - low + 2.0f;
        // Scattered points would make the table larger than the hashing it saves.
        if (span.x * span.y <= 4.0f * static_cast<float>(points.size()) + 64.0f) {
            // The extra 1 covers the far corners of the highest cell, which Noise2 also reads.
            const GradientTable table(glm::ivec2(low), glm::ivec2(high) + 1, octaveSeed);
            for (std::size_t i = 0; i < points.size(); ++i)
                sums[i] += amplitude * Noise2(points[i] * scale, table);
        } else {
            for (std::size_t i = 0; i < points.size(); ++i)
                sums[i] += amplitude * GradientNoise(points[i] * scale, octaveSeed);
        }
        total += amplitude;
        amplitude *= 0.5f;
        scale *= 2.0f;
    }
    for (float& s : sums) s = total > 0.0f ? s / total : 0.0f;
    return sums;
}

}  // namespace deepreef::terrain
