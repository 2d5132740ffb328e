#include "platform/render/mesh/markers.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seabed.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kWaterTop{70, 150, 190, 150};
constexpr Rgba kWaterSide{40, 100, 150, 150};
constexpr Rgba kArrowBody{255, 214, 40, 255};
constexpr Rgba kArrowTail{240, 120, 30, 255};

}  // namespace

MeshData BuildWaterSurface(const WaterSurfaceParams& params) {
    int cells = params.cells;
    if (cells < 1 || cells > 256) {
        cells = std::clamp(cells, 1, 256);
        Log::Error("WaterSurface: cells = " + std::to_string(params.cells) +
                   " is outside 1..256; using " + std::to_string(cells));
    }
    terrain::SeabedHeights flat;
    flat.columns = cells + 1;
    flat.rows = cells + 1;
    flat.cellSize = params.size / static_cast<float>(cells);
    flat.origin = -0.5f * glm::vec3(params.size.x, 0.0f, params.size.y);
    flat.heights.assign(static_cast<std::size_t>(flat.columns) * flat.rows, 0.0f);
    const std::vector<Rgba> colors(flat.heights.size(), kWaterTop);
    const float thickness = std::max(params.thickness, 0.01f);
    return BuildHeightfieldSolid(flat, -thickness, colors, kWaterSide);
}

MeshData BuildGuidanceArrow(const GuidanceArrowParams& params) {
    const float length = params.length;
    MeshData arrow;
    AppendMesh(arrow, MakeArrow(length, 0.08f * length, 0.22f * length, 0.4f * length, 12),
               Pose({0.0f, 0.0f, -0.5f * length}), kArrowBody);
    const glm::vec2 vane[] = {{0.0f, 0.0f},
                              {0.25f * length, 0.0f},
                              {0.02f * length, 0.16f * length},
                              {-0.05f * length, 0.16f * length}};
    for (const float roll : {0.0f, 90.0f, 180.0f, 270.0f}) {
        AppendMesh(arrow, MakeFin(vane, 0.03f * length),
                   Pose({0.0f, 0.0f, -0.5f * length}, {0.0f, 0.0f, roll}), kArrowTail);
    }
    return arrow;
}

}  // namespace deepreef::mesh
