/*
 * Generates the height grid from checked parameters, colours its samples and closes it into a
 * solid. The checked copy feeds both the grid and the colours, so the two agree on relief, rim and
 * seed.
 */
#include "platform/render/mesh/seabed.h"

#include <algorithm>

#include "platform/terrain/noise.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kSand{214, 196, 146, 255};
constexpr Rgba kDarkSand{170, 156, 112, 255};
constexpr Rgba kReefRock{104, 116, 96, 255};
constexpr Rgba kBedrock{74, 66, 56, 255};

std::vector<Rgba> GroundColors(const terrain::SeabedParams& params,
                               const terrain::SeabedHeights& grid) {
    std::vector<Rgba> colors;
    colors.reserve(grid.heights.size());
    // Rock fades in by height: with relief 10 and rimHeight 20 it starts at 4, is half mixed at 12
    // and complete at 20.
    const float rockStart = 0.4f * params.relief;
    const float rockFull = params.relief + 0.5f * params.rimHeight;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const glm::vec3 p = grid.SamplePosition(c, r);
            const float speckle =
                terrain::FractalNoise(glm::vec2(p.x, p.z) * 0.15f, params.seed + 7u, 2);
            // Zero noise gives an even mix of the two sands.
            const Rgba sand = MixColor(kSand, kDarkSand, 0.5f + speckle);
            const float rock = glm::smoothstep(rockStart, rockFull, grid.At(c, r));
            colors.push_back(MixColor(sand, kReefRock, rock));
        }
    }
    return colors;
}

}  // namespace

MeshData BuildSeabed(const terrain::SeabedParams& requested) {
    const terrain::SeabedParams params = terrain::ValidSeabedParams(requested);
    const terrain::SeabedHeights grid = terrain::MakeSeabedHeights(params);
    const float lowest = *std::min_element(grid.heights.begin(), grid.heights.end());
    // Heights are relative to the grid's origin: origin.y -30, lowest -2 and skirtDepth 5 put the
    // bottom at -37.
    const float bottom = grid.origin.y + lowest - params.skirtDepth;
    return BuildHeightfieldSolid(grid, bottom, GroundColors(params, grid), kBedrock);
}

}  // namespace deepreef::mesh
