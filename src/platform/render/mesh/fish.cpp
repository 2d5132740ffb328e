#include "platform/render/mesh/fish.h"

#include <cmath>
#include <span>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh/fish_shape.h"
#include "platform/render/mesh/outline.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/terrain/noise.h"

namespace deepreef::mesh {
namespace {

// The creature is built one unit long and scaled to its length at the end.
constexpr Rgba kEye{12, 12, 16, 255};
constexpr float kTailAt = 0.035f;
constexpr float kFinThickness = 0.012f;
// The far build keeps this many points of the body's outline (the tiny one fewer still), and
// three of each fin's: the corners that make its shape.
constexpr std::size_t kFarProfilePoints = 7;
constexpr std::size_t kTinyProfilePoints = 5;
constexpr std::size_t kFarFinPoints = 3;
// Samples of the skin's colour a coarse build's vertex averages.
constexpr int kSkinSamples = 9;

float RadiusAt(const FishShape& shape, float t) {
    for (std::size_t k = 0; k + 1 < shape.profile.size(); ++k) {
        const glm::vec2 a = shape.profile[k];
        const glm::vec2 b = shape.profile[k + 1];
        if (t <= b.x) return glm::mix(a.y, b.y, (t - a.x) / (b.x - a.x));
    }
    return 0.0f;
}

// A point on the body's skin (scaled by `depth`) at length share t, `degrees` round from the
// right side (+x) towards the top.
glm::vec3 OnSkin(const FishShape& shape, float t, float degrees, float depth) {
    const float r = depth * RadiusAt(shape, t);
    const float a = glm::radians(degrees);
    return {r * shape.section.x * std::cos(a), r * shape.section.y * std::sin(a), t - 0.5f};
}

void AddBoth(MeshData& fish, const MeshData& part, const glm::mat4& rightSide, Rgba color) {
    AppendMesh(fish, part, rightSide, color);
    AppendMesh(fish, part, Pose({}, {}, {-1.0f, 1.0f, 1.0f}) * rightSide, color);
}

// The shape as built at `detail`: the far and tiny builds follow fewer points of the body's
// outline, and everything placed on the skin follows that coarser body.
FishShape ShapeAt(FishShape shape, Detail detail) {
    if (AtLeastAsCoarse(detail, Detail::Far)) {
        const std::size_t points = detail == Detail::Tiny ? kTinyProfilePoints : kFarProfilePoints;
        shape.profile = SimplifiedOutline(shape.profile, points, OutlineEnds::Open);
    }
    return shape;
}

// The skin's colour where it faces `normal`: belly below, back above, and the blue whale's pale
// mottles on its back and flanks.
Rgba SkinColor(const FishShape& shape, FishSpecies species, glm::vec3 p, glm::vec3 normal) {
    Rgba upper = shape.back;
    if (species == FishSpecies::BlueWhale && normal.y > -0.3f &&
        terrain::GradientNoise(60.0f * p, 11u) > 0.15f) {
        upper = MixColor(shape.back, Rgba{220, 226, 232, 255}, 0.35f);
    }
    return MixColor(shape.belly, upper,
                    glm::smoothstep(shape.bellyBlend.x, shape.bellyBlend.y, normal.y));
}

// The full build takes the skin's colour at each vertex. A coarser one spreads each vertex's
// colour over a wider stretch of skin, so it takes the average over its share of the way round:
// then the colours blend across its faces into the same proportions of belly, back and mottle.
Rgba SkinColorAround(const FishShape& shape, FishSpecies species, glm::vec3 p, glm::vec3 normal,
                     int segments, Detail detail) {
    if (detail == Detail::Full) return SkinColor(shape, species, p, normal);
    const float share = glm::two_pi<float>() / static_cast<float>(segments);
    glm::vec4 sum(0.0f);
    for (int i = 0; i < kSkinSamples; ++i) {
        const float turn = share * (static_cast<float>(i) / (kSkinSamples - 1) - 0.5f);
        const glm::mat3 round = glm::mat3(glm::rotate(glm::mat4(1.0f), turn, {0.0f, 0.0f, 1.0f}));
        sum += glm::vec4(SkinColor(shape, species, round * p, round * normal));
    }
    return Rgba(glm::round(sum / static_cast<float>(kSkinSamples)));
}

void AddBody(MeshData& fish, const FishShape& shape, FishSpecies species, Detail detail) {
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : shape.profile) outline.emplace_back(p.y, p.x - 0.5f);
    const std::size_t first = fish.positions.size();
    const int segments = ByDetail(detail, 16, 10, 8, 6);
    AppendMesh(fish, MakeLathe(LatheProfile(outline), segments),
               Pose({}, {90.0f, 0.0f, 0.0f}, {shape.section.x, 1.0f, shape.section.y}));
    PaintVertices(fish, first, [&](glm::vec3 p, glm::vec3 normal) {
        return SkinColorAround(shape, species, p, normal, segments, detail);
    });
}

MeshData Fin(std::span<const glm::vec2> outline, Detail detail) {
    if (!AtLeastAsCoarse(detail, Detail::Far)) return MakeFin(outline, kFinThickness);
    return MakeFin(SimplifiedOutline(outline, kFarFinPoints, OutlineEnds::Closed), kFinThickness,
                   FinShading::Sides);
}

void AddFins(MeshData& fish, const FishShape& shape, Detail detail) {
    const float dorsalY = 0.85f * RadiusAt(shape, shape.dorsalAt) * shape.section.y;
    AppendMesh(fish, Fin(shape.dorsal, detail), Pose({0.0f, dorsalY, shape.dorsalAt - 0.5f}),
               shape.back);
    const glm::vec3 tail(0.0f, 0.0f, kTailAt - 0.5f);
    if (shape.tail == TailKind::UprightLobes) {
        AppendMesh(fish, Fin(shape.tailUpper, detail), Pose(tail), shape.back);
        AppendMesh(fish, Fin(shape.tailLower, detail), Pose(tail), shape.back);
    } else {
        AddBoth(fish, Fin(shape.tailUpper, detail), Pose(tail, {0.0f, 0.0f, -90.0f}), shape.back);
    }
    const glm::vec3 root = OnSkin(shape, shape.pectoralAt, -35.0f, 0.85f);
    AddBoth(fish, Fin(shape.pectoral, detail),
            Pose(root, {0.0f, 20.0f, -90.0f - shape.pectoralDroop}), shape.pectoralColor);
}

// Too small to see at the far level.
void AddEyes(MeshData& fish, const FishShape& shape, Detail detail) {
    if (AtLeastAsCoarse(detail, Detail::Far)) return;
    const bool full = detail == Detail::Full;
    AddBoth(fish, MakeSphere(0.012f, full ? 6 : 4, full ? 4 : 2),
            Pose(OnSkin(shape, shape.eyeAt, 15.0f, 0.97f)), kEye);
}

void AddGills(MeshData& fish, const FishShape& shape) {
    const Rgba slit = MixColor(shape.back, kEye, 0.5f);
    for (int i = 0; i < 5; ++i) {
        const float t = 0.77f + 0.014f * static_cast<float>(i);
        AddBoth(fish, MakeBox({0.006f, 0.4f * RadiusAt(shape, t), 0.004f}),
                Pose(OnSkin(shape, t, -5.0f, 0.99f)), slit);
    }
}

// Gill slits are thinner than a pixel by the time the far level takes over, and the humpback's
// knobs a pixel or so once the middle one does: the coarser builds leave them out.
void AddMarkings(MeshData& fish, const FishShape& shape, FishSpecies species, Detail detail) {
    const bool gills = !AtLeastAsCoarse(detail, Detail::Far);
    switch (species) {
        case FishSpecies::Shark:
            if (gills) AddGills(fish, shape);
            return;
        case FishSpecies::BigShark: {
            if (gills) AddGills(fish, shape);
            const glm::vec2 second[] = {{0.03f, -0.02f}, {-0.02f, 0.05f}, {-0.03f, -0.02f}};
            AppendMesh(fish, Fin(second, detail),
                       Pose({0.0f, 0.85f * RadiusAt(shape, 0.3f) * shape.section.y, -0.2f}),
                       shape.back);
            return;
        }
        case FishSpecies::BlueWhale:  // mottled by SkinColor
            return;
        case FishSpecies::HumpbackWhale:
            if (detail != Detail::Full) return;
            for (int i = 0; i < 6; ++i) {
                const float t = 0.87f + 0.018f * static_cast<float>(i);
                for (const float around : {70.0f, 90.0f, 110.0f}) {
                    AppendMesh(fish, MakeSphere(0.007f, 5, 3),
                               Pose(OnSkin(shape, t, around, 0.98f)), shape.back);
                }
            }
            return;
        case FishSpecies::Orca: {
            constexpr Rgba kPatch{244, 244, 244, 255};
            const int segments = ByDetail(detail, 8, 6, 4);
            const int rings = ByDetail(detail, 5, 3, 2);
            AddBoth(fish, MakeEllipsoid({0.012f, 0.02f, 0.05f}, segments, rings),
                    Pose(OnSkin(shape, 0.82f, 28.0f, 0.96f), {0.0f, -8.0f, 0.0f}), kPatch);
            AppendMesh(fish, MakeEllipsoid({0.06f, 0.02f, 0.07f}, segments, rings),
                       Pose(OnSkin(shape, 0.42f, 90.0f, 0.95f)), Rgba{112, 114, 122, 255});
            return;
        }
        case FishSpecies::Dolphin:
            return;
    }
}

}  // namespace

float FishLength(FishSpecies species) {
    return FishShapeFor(species).length;
}

MeshData BuildFish(const FishParams& params) {
    const FishShape shape = ShapeAt(FishShapeFor(params.species), params.detail);
    MeshData unit;
    AddBody(unit, shape, params.species, params.detail);
    AddMarkings(unit, shape, params.species, params.detail);
    AddFins(unit, shape, params.detail);
    AddEyes(unit, shape, params.detail);
    MeshData fish;
    AppendMesh(fish, unit, Pose({}, {}, glm::vec3(shape.length)));
    return fish;
}

}  // namespace deepreef::mesh
