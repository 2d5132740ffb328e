#include "platform/terrain/noise.h"

#include <cmath>

namespace deepreef::terrain {
namespace {

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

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

glm::vec3 Gradient3(int x, int y, int z, uint32_t seed) {
    constexpr glm::vec3 kDirections[12] = {{1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
                                           {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
                                           {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1}};
    return kDirections[HashLattice(x, y, z, seed) % 12u];
}

template <class Point>
float Fractal(Point p, uint32_t seed, int octaves) {
    float sum = 0.0f;
    float amplitude = 1.0f;
    float total = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * GradientNoise(p, seed + static_cast<uint32_t>(octave) * 0x9e3779b9u);
        total += amplitude;
        amplitude *= 0.5f;
        p *= 2.0f;
    }
    return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace

uint32_t HashLattice(int x, int y, int z, uint32_t seed) {
    uint32_t h = Mix(seed ^ 0x68e31da4u);
    h = Mix(h ^ static_cast<uint32_t>(x));
    h = Mix(h ^ static_cast<uint32_t>(y) * 0x27d4eb2fu);
    return Mix(h ^ static_cast<uint32_t>(z) * 0x165667b1u);
}

float GradientNoise(glm::vec2 p, uint32_t seed) {
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const auto corner = [&](int dx, int dy) {
        return glm::dot(Gradient2(x + dx, y + dy, seed), f - glm::vec2(dx, dy));
    };
    const float u = Fade(f.x);
    const float v = Fade(f.y);
    const float bottom = glm::mix(corner(0, 0), corner(1, 0), u);
    const float top = glm::mix(corner(0, 1), corner(1, 1), u);
    return 1.4142f * glm::mix(bottom, top, v);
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

}  // namespace deepreef::terrain
