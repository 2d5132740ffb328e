/*
 * Builds the seabed grid and answers height queries on it. MakeSeabedHeights validates the
 * parameters, lays out sample positions around the centre, evaluates their noise in one batch and
 * adds hills and rim. The heights are stored relative to origin.y, which SamplePosition and
 * HeightAt add back.
 */
#include "platform/terrain/seabed_heights.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/terrain/noise.h"

namespace deepreef::terrain {
namespace {

constexpr int kMaxCells = 512;

// Goes to the nearest bound, so 0 becomes 1 and 600 becomes 512. At least one cell means at least
// two samples per axis, which HeightAt needs.
int ClampedCells(int cells, const char* axis) {
    if (cells >= 1 && cells <= kMaxCells) return cells;
    const int clamped = std::clamp(cells, 1, kMaxCells);
    Log::Error(std::string("Seabed: cells.") + axis + " = " + std::to_string(cells) +
               " is outside 1.." + std::to_string(kMaxCells) + "; using " +
               std::to_string(clamped));
    return clamped;
}

// `noise` is the fractal noise at local / featureSize.
float GroundHeight(const SeabedParams& params, glm::vec2 local, float noise) {
    const float hills = params.relief * noise;
    // Measures 1 at the middle of a side and about 1.41 at a corner. With a rimHeight of 8 the
    // ground has therefore risen about 4.85 at mid-side and the full 8 at the corners.
    const float edge = glm::length(local / (0.5f * params.size));
    return hills + params.rimHeight * glm::smoothstep(0.6f, 1.3f, edge);
}

}  // namespace

glm::vec3 SeabedHeights::SamplePosition(int column, int row) const {
    return origin + glm::vec3(static_cast<float>(column) * cellSize.x, At(column, row),
                              static_cast<float>(row) * cellSize.y);
}

float SeabedHeights::HeightAt(float x, float z) const {
    const float u = std::clamp((x - origin.x) / cellSize.x, 0.0f, static_cast<float>(columns - 1));
    const float v = std::clamp((z - origin.z) / cellSize.y, 0.0f, static_cast<float>(rows - 1));
    // On the far edge u equals columns - 1, so the last cell is used with fu = 1 and c + 1 stays
    // in range. With 97 columns, u = 96 gives c = 95.
    const int c = std::min(static_cast<int>(u), columns - 2);
    const int r = std::min(static_cast<int>(v), rows - 2);
    const float fu = u - static_cast<float>(c);
    const float fv = v - static_cast<float>(r);
    const float h00 = At(c, r);
    const float h11 = At(c + 1, r + 1);
    // Picks the triangle by the side of the diagonal the point is on. On the diagonal both forms
    // give the same height, so the surface has no step there.
    const float h = fv >= fu ? h00 + fv * (At(c, r + 1) - h00) + fu * (h11 - At(c, r + 1))
                             : h00 + fu * (At(c + 1, r) - h00) + fv * (h11 - At(c + 1, r));
    return origin.y + h;
}

SeabedParams ValidSeabedParams(const SeabedParams& params) {
    SeabedParams valid = params;
    valid.cells = {ClampedCells(params.cells.x, "x"), ClampedCells(params.cells.y, "y")};
    // Written as a negated test so that NaN is rejected too; the same holds for the two checks
    // below.
    if (!(params.size.x > 0.0f && params.size.y > 0.0f)) {
        Log::Error("Seabed: size must be positive on both axes; using 240 x 240");
        valid.size = {240.0f, 240.0f};
    }
    if (!(params.featureSize > 0.0f)) {
        Log::Error("Seabed: featureSize must be positive; using 40");
        valid.featureSize = 40.0f;
    }
    if (!(params.skirtDepth > 0.0f)) {
        Log::Error("Seabed: skirtDepth must be positive; using 4");
        valid.skirtDepth = 4.0f;
    }
    if (params.octaves < 1 || params.octaves > 8) {
        Log::Error("Seabed: octaves must be 1..8; using 4");
        valid.octaves = 4;
    }
    return valid;
}

SeabedHeights MakeSeabedHeights(const SeabedParams& requested) {
    const SeabedParams params = ValidSeabedParams(requested);
    SeabedHeights grid;
    grid.columns = params.cells.x + 1;
    grid.rows = params.cells.y + 1;
    // The default 240 over 96 cells gives samples 2.5 apart.
    grid.cellSize = params.size / glm::vec2(params.cells);
    // The corner with the lowest x and z, while y stays at the centre's level.
    grid.origin = params.centre - 0.5f * glm::vec3(params.size.x, 0.0f, params.size.y);
    // Positions relative to the centre, so moving the seabed does not change its shape.
    std::vector<glm::vec2> locals;
    locals.reserve(static_cast<std::size_t>(grid.columns) * grid.rows);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c)
            locals.push_back(glm::vec2(c, r) * grid.cellSize - 0.5f * params.size);
    }
    std::vector<glm::vec2> noiseAt;
    noiseAt.reserve(locals.size());
    // One noise unit spans featureSize: 240 across at 40 covers 6 units.
    for (const glm::vec2 local : locals) noiseAt.push_back(local / params.featureSize);
    const std::vector<float> noise = FractalNoiseAt(noiseAt, params.seed, params.octaves);
    grid.heights.reserve(locals.size());
    // Keeps the row-by-row order of `locals`, which At relies on.
    for (std::size_t i = 0; i < locals.size(); ++i)
        grid.heights.push_back(GroundHeight(params, locals[i], noise[i]));
    return grid;
}

}  // namespace deepreef::terrain
