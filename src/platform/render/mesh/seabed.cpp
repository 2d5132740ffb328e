#include "platform/render/mesh/seabed.h"

#include <algorithm>
#include <string>

#include "platform/loop/log.h"
#include "platform/render/mesh/noise.h"

namespace deepreef::mesh {
namespace {

constexpr int kMaxCells = 512;
constexpr Rgba kSand{214, 196, 146, 255};
constexpr Rgba kDarkSand{170, 156, 112, 255};
constexpr Rgba kReefRock{104, 116, 96, 255};
constexpr Rgba kBedrock{74, 66, 56, 255};

int ClampedCells(int cells, const char* axis) {
    if (cells >= 1 && cells <= kMaxCells) return cells;
    const int clamped = std::clamp(cells, 1, kMaxCells);
    Log::Error(std::string("Seabed: cells.") + axis + " = " + std::to_string(cells) +
               " is outside 1.." + std::to_string(kMaxCells) + "; using " +
               std::to_string(clamped));
    return clamped;
}

SeabedParams Validated(const SeabedParams& params) {
    SeabedParams valid = params;
    valid.cells = {ClampedCells(params.cells.x, "x"), ClampedCells(params.cells.y, "y")};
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

float GroundHeight(const SeabedParams& params, glm::vec2 local) {
    const float hills =
        params.relief * FractalNoise(local / params.featureSize, params.seed, params.octaves);
    const float edge = glm::length(local / (0.5f * params.size));
    return hills + params.rimHeight * glm::smoothstep(0.6f, 1.3f, edge);
}

std::vector<Rgba> GroundColors(const SeabedParams& params, const SeabedHeights& grid) {
    std::vector<Rgba> colors;
    colors.reserve(grid.heights.size());
    const float rockStart = 0.4f * params.relief;
    const float rockFull = params.relief + 0.5f * params.rimHeight;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const glm::vec3 p = grid.SamplePosition(c, r);
            const float speckle = FractalNoise(glm::vec2(p.x, p.z) * 0.15f, params.seed + 7u, 2);
            const Rgba sand = MixColor(kSand, kDarkSand, 0.5f + speckle);
            const float rock = glm::smoothstep(rockStart, rockFull, grid.At(c, r));
            colors.push_back(MixColor(sand, kReefRock, rock));
        }
    }
    return colors;
}

}  // namespace

SeabedHeights MakeSeabedHeights(const SeabedParams& requested) {
    const SeabedParams params = Validated(requested);
    SeabedHeights grid;
    grid.columns = params.cells.x + 1;
    grid.rows = params.cells.y + 1;
    grid.cellSize = params.size / glm::vec2(params.cells);
    grid.origin = params.centre - 0.5f * glm::vec3(params.size.x, 0.0f, params.size.y);
    grid.heights.reserve(static_cast<std::size_t>(grid.columns) * grid.rows);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const glm::vec2 local = glm::vec2(c, r) * grid.cellSize - 0.5f * params.size;
            grid.heights.push_back(GroundHeight(params, local));
        }
    }
    return grid;
}

MeshData BuildSeabed(const SeabedParams& requested) {
    const SeabedParams params = Validated(requested);
    const SeabedHeights grid = MakeSeabedHeights(params);
    const float lowest = *std::min_element(grid.heights.begin(), grid.heights.end());
    const float bottom = grid.origin.y + lowest - params.skirtDepth;
    return BuildHeightfieldSolid(grid, bottom, GroundColors(params, grid), kBedrock);
}

}  // namespace deepreef::mesh
