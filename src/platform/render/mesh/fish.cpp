#include "platform/render/mesh/fish.h"

#include <cmath>
#include <vector>

#include "platform/render/mesh/fish_shape.h"
#include "platform/render/mesh/noise.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

// The creature is built one unit long and scaled to its length at the end.
constexpr Rgba kEye{12, 12, 16, 255};
constexpr float kTailAt = 0.035f;
constexpr float kFinThickness = 0.012f;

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

void AddBody(MeshData& fish, const FishShape& shape) {
    std::vector<glm::vec2> outline;
    for (const glm::vec2& p : shape.profile) outline.emplace_back(p.y, p.x - 0.5f);
    const std::size_t first = fish.positions.size();
    AppendMesh(fish, MakeLathe(LatheProfile(outline), 16),
               Pose({}, {90.0f, 0.0f, 0.0f}, {shape.section.x, 1.0f, shape.section.y}));
    PaintVertices(fish, first, [&](glm::vec3, glm::vec3 normal) {
        return MixColor(shape.belly, shape.back,
                        glm::smoothstep(shape.bellyBlend.x, shape.bellyBlend.y, normal.y));
    });
}

void AddFins(MeshData& fish, const FishShape& shape) {
    const float dorsalY = 0.85f * RadiusAt(shape, shape.dorsalAt) * shape.section.y;
    AppendMesh(fish, MakeFin(shape.dorsal, kFinThickness),
               Pose({0.0f, dorsalY, shape.dorsalAt - 0.5f}), shape.back);
    const glm::vec3 tail(0.0f, 0.0f, kTailAt - 0.5f);
    if (shape.tail == TailKind::UprightLobes) {
        AppendMesh(fish, MakeFin(shape.tailUpper, kFinThickness), Pose(tail), shape.back);
        AppendMesh(fish, MakeFin(shape.tailLower, kFinThickness), Pose(tail), shape.back);
    } else {
        AddBoth(fish, MakeFin(shape.tailUpper, kFinThickness), Pose(tail, {0.0f, 0.0f, -90.0f}),
                shape.back);
    }
    const glm::vec3 root = OnSkin(shape, shape.pectoralAt, -35.0f, 0.85f);
    AddBoth(fish, MakeFin(shape.pectoral, kFinThickness),
            Pose(root, {0.0f, 20.0f, -90.0f - shape.pectoralDroop}), shape.pectoralColor);
}

void AddEyes(MeshData& fish, const FishShape& shape) {
    AddBoth(fish, MakeSphere(0.012f, 6, 4), Pose(OnSkin(shape, shape.eyeAt, 15.0f, 0.97f)), kEye);
}

void AddGills(MeshData& fish, const FishShape& shape) {
    const Rgba slit = MixColor(shape.back, kEye, 0.5f);
    for (int i = 0; i < 5; ++i) {
        const float t = 0.77f + 0.014f * static_cast<float>(i);
        AddBoth(fish, MakeBox({0.006f, 0.4f * RadiusAt(shape, t), 0.004f}),
                Pose(OnSkin(shape, t, -5.0f, 0.99f)), slit);
    }
}

void AddMarkings(MeshData& fish, const FishShape& shape, FishSpecies species) {
    switch (species) {
        case FishSpecies::Shark:
            AddGills(fish, shape);
            return;
        case FishSpecies::BigShark: {
            AddGills(fish, shape);
            const glm::vec2 second[] = {{0.03f, -0.02f}, {-0.02f, 0.05f}, {-0.03f, -0.02f}};
            AppendMesh(fish, MakeFin(second, kFinThickness),
                       Pose({0.0f, 0.85f * RadiusAt(shape, 0.3f) * shape.section.y, -0.2f}),
                       shape.back);
            return;
        }
        case FishSpecies::BlueWhale: {
            const Rgba pale = MixColor(shape.back, Rgba{220, 226, 232, 255}, 0.35f);
            PaintVertices(fish, 0, [&](glm::vec3 p, glm::vec3 n) {
                const float mottle = GradientNoise(60.0f * p, 11u);
                const Rgba skin = n.y > -0.3f && mottle > 0.15f ? pale : shape.back;
                return MixColor(shape.belly, skin,
                                glm::smoothstep(shape.bellyBlend.x, shape.bellyBlend.y, n.y));
            });
            return;
        }
        case FishSpecies::HumpbackWhale:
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
            AddBoth(fish, MakeEllipsoid({0.012f, 0.02f, 0.05f}, 8, 5),
                    Pose(OnSkin(shape, 0.82f, 28.0f, 0.96f), {0.0f, -8.0f, 0.0f}), kPatch);
            AppendMesh(fish, MakeEllipsoid({0.06f, 0.02f, 0.07f}, 8, 5),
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
    const FishShape shape = FishShapeFor(params.species);
    MeshData unit;
    AddBody(unit, shape);
    AddMarkings(unit, shape, params.species);
    AddFins(unit, shape);
    AddEyes(unit, shape);
    MeshData fish;
    AppendMesh(fish, unit, Pose({}, {}, glm::vec3(shape.length)));
    return fish;
}

}  // namespace deepreef::mesh
