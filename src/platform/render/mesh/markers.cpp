#include "platform/render/mesh/markers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seabed.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kWaterTop{70, 150, 190, 150};
constexpr Rgba kWaterSide{40, 100, 150, 150};
constexpr Rgba kArrowBody{255, 214, 40, 255};
constexpr Rgba kArrowBorder{24, 20, 16, 255};

// The arrow's proportions, as shares of its length.
constexpr float kArrowGap = 0.06f;  // from the axis to each half's inner edge
// Twice the gap: the halves seen edge-on close the gap between the two seen flat.
constexpr float kArrowThickness = 2.0f * kArrowGap;
constexpr float kShaftWidth = 0.10f;
constexpr float kHeadWidth = 0.26f;
constexpr float kHeadLength = 0.42f;
constexpr float kBorderWidth = 0.035f;
// Thinner than the half it edges, so that it shows only round the rim.
constexpr float kBorderThickness = 0.5f * kArrowThickness;

// A convex outline with edge k (from point k to point k + 1) moved out by grow[k], the corners
// mitred.
std::vector<glm::vec2> Grown(std::span<const glm::vec2> outline, std::span<const float> grow) {
    const std::size_t n = outline.size();
    glm::vec2 centre(0.0f);
    for (const glm::vec2& p : outline) centre += p / static_cast<float>(n);
    std::vector<glm::vec2> normals(n);
    for (std::size_t k = 0; k < n; ++k) {
        const glm::vec2 from = outline[k];
        const glm::vec2 to = outline[(k + 1) % n];
        glm::vec2 normal = glm::normalize(glm::vec2(to.y - from.y, from.x - to.x));
        if (glm::dot(normal, 0.5f * (from + to) - centre) < 0.0f) normal = -normal;
        normals[k] = normal;
    }
    std::vector<glm::vec2> grown(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The corner's shift x meets both moved edges: dot(x, a) = da and dot(x, b) = db.
        const std::size_t before = (k + n - 1) % n;
        const glm::vec2 a = normals[before];
        const glm::vec2 b = normals[k];
        const float da = grow[before];
        const float db = grow[k];
        const float det = a.x * b.y - a.y * b.x;
        grown[k] = outline[k] + glm::vec2(da * b.y - db * a.y, a.x * db - b.x * da) / det;
    }
    return grown;
}

// One of the four halves, in the zy plane (outline x is z) on the +y side of the axis, with its
// border: a shaft and a head, each bright over a larger dark plate that rims its outer edges.
MeshData ArrowHalf(float length) {
    const float tail = -0.5f * length;
    const float tip = 0.5f * length;
    const float headBase = tip - kHeadLength * length;
    const float inner = kArrowGap * length;
    const glm::vec2 shaft[] = {{tail, inner},
                               {headBase, inner},
                               {headBase, inner + kShaftWidth * length},
                               {tail, inner + kShaftWidth * length}};
    const glm::vec2 head[] = {
        {headBase, inner}, {tip, inner}, {headBase, inner + kHeadWidth * length}};
    // The border rims the outer edges, the ones that make the outline seen from the side. It
    // stops just short of the faces that look back along the axis (the shaft's end, the head's
    // barbs), so that seen end-on from behind the arrow shows its gold, not its rim.
    const float border = kBorderWidth * length;
    const float shortOf = -0.1f * border;
    const float shaftBorder[] = {0.0f, 0.0f, border, shortOf};
    const float headBorder[] = {0.0f, border, shortOf};
    MeshData half;
    for (const std::span<const glm::vec2> piece :
         {std::span<const glm::vec2>(shaft), std::span<const glm::vec2>(head)}) {
        AppendMesh(half, MakePrism(piece, kArrowThickness * length), glm::mat4(1.0f), kArrowBody);
    }
    AppendMesh(half, MakePrism(Grown(shaft, shaftBorder), kBorderThickness * length),
               glm::mat4(1.0f), kArrowBorder);
    AppendMesh(half, MakePrism(Grown(head, headBorder), kBorderThickness * length), glm::mat4(1.0f),
               kArrowBorder);
    return half;
}

// The glow's strength up the beacon, 0..1: half at the base, full just above it, then fading
// to nothing at the top.
float BeaconStrength(float height) {
    const float swell = std::clamp(height / 0.06f, 0.0f, 1.0f);
    const float fade = 1.0f - std::clamp(height, 0.0f, 1.0f);
    return (0.5f + 0.5f * swell) * fade * fade;
}

int Clamped(const char* what, int value, int low, int high) {
    if (value >= low && value <= high) return value;
    const int used = std::clamp(value, low, high);
    Log::Error(std::string("Beacon: ") + what + " = " + std::to_string(value) + " is outside " +
               std::to_string(low) + ".." + std::to_string(high) + "; using " +
               std::to_string(used));
    return used;
}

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
    const MeshData half = ArrowHalf(params.length);
    MeshData arrow;
    for (const float roll : {0.0f, 90.0f, 180.0f, 270.0f}) {
        AppendMesh(arrow, half, Pose({}, {0.0f, 0.0f, roll}));
    }
    return arrow;
}

MeshData BuildBeacon(const BeaconParams& params) {
    const int segments = Clamped("segments", params.segments, 3, 64);
    const int rings = Clamped("rings", params.rings, 2, 32);
    std::vector<glm::vec2> side;
    for (int k = 0; k <= rings; ++k) {
        side.emplace_back(0.5f, static_cast<float>(k) / static_cast<float>(rings));
    }
    MeshData column = MakeLathe(LatheProfile(side), segments);
    PaintVertices(column, 0, [](glm::vec3 p, glm::vec3) {
        return Rgba(255, 255, 255,
                    static_cast<std::uint8_t>(std::lround(255.0f * BeaconStrength(p.y))));
    });
    return column;
}

}  // namespace deepreef::mesh
