// Seeded gradient noise for the procedural art. Lattice gradients come from integer hashing (no
// tables, no library random numbers), so a seed shapes the same terrain on every platform.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace deepreef::terrain {

// Smooth noise in about [-1, 1] with features one unit apart; zero at integer points.
float GradientNoise(glm::vec2 p, uint32_t seed);
float GradientNoise(glm::vec3 p, uint32_t seed);

// `octaves` layers of gradient noise, each twice as fine and half as strong as the one before,
// scaled back to about [-1, 1].
float FractalNoise(glm::vec2 p, uint32_t seed, int octaves);
float FractalNoise(glm::vec3 p, uint32_t seed, int octaves);
// FractalNoise(p, seed, octaves) at each of `points`, bit for bit, for a fraction of the cost on
// a grid: each octave's lattice gradients are hashed once for the points' whole span rather than
// four times per point.
std::vector<float> FractalNoiseAt(std::span<const glm::vec2> points, uint32_t seed, int octaves);

// A well-mixed 32-bit hash of a lattice point.
uint32_t HashLattice(int x, int y, int z, uint32_t seed);

}  // namespace deepreef::terrain
