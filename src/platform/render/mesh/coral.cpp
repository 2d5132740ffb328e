/*
 * Grows one coral mesh from a form, a seed and a height. BuildCoral seeds a single random stream,
 * draws the colour first and hands both to the builder for the form; the brain form takes its
 * shape from noise on the raw seed instead. The order of draws decides the result, so an added or
 * moved draw changes the corals that existing seeds give. No draw depends on the detail level,
 * which keeps a coral's layout the same when its level changes.
 */
#include "platform/render/mesh/coral.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seeded_random.h"
#include "platform/terrain/noise.h"

namespace deepreef::mesh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

constexpr Rgba kCoralColors[] = {{236, 112, 132, 255}, {246, 150, 72, 255}, {170, 96, 200, 255},
                                 {240, 214, 90, 255},  {90, 196, 186, 255}, {214, 72, 80, 255}};
constexpr int kCoralColorCount = static_cast<int>(std::size(kCoralColors));

Rgba Lighter(Rgba color, float amount) {
    return MixColor(color, kWhite, amount);
}
// The dark end is a near-black with a slight purple cast, not pure black.
Rgba Darker(Rgba color, float amount) {
    return MixColor(color, Rgba{20, 10, 20, 255}, amount);
}

// Expects a unit direction. Near the vertical, the cross product with kUp shrinks towards zero and
// could not be normalised, so the x axis steps in; a trunk pointing straight up gives (0, 0, -1).
glm::vec3 Perpendicular(glm::vec3 direction) {
    const glm::vec3 helper = std::abs(direction.y) < 0.9f ? kUp : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(direction, helper));
}

// One segment still to be built. The direction must have unit length, since the tip is found by
// scaling it with length; depth is the number of forks left above this segment, 0 for an outermost
// twig.
struct Branch {
    glm::vec3 base;
    glm::vec3 direction;
    float length;
    float radius;
    int depth;
};

// Adds a segment, then calls itself for the two or three that fork from its tip. Starting at depth
// 3, that makes between 1 + 2 + 4 + 8 = 15 and 1 + 3 + 9 + 27 = 40 segments, so each extra level
// of depth costs a lot of triangles.
void AddBranch(MeshData& coral, SeededRandom& random, const Branch& branch, Rgba color,
               Detail detail) {
    const glm::vec3 tip = branch.base + branch.length * branch.direction;
    const float tipRadius = 0.7f * branch.radius;
    AppendMesh(coral, MakeCone(branch.radius, tipRadius, 1.0f, 5), AlongSegment(branch.base, tip),
               color);
    // This knuckle has the radius at which the children start, so it fills the gaps where their
    // cones part at an angle.
    AppendMesh(coral, MakeSphere(tipRadius, ByDetail(detail, 5, 5, 4), ByDetail(detail, 3, 3, 2)),
               Pose(tip), branch.depth == 0 ? Lighter(color, 0.45f) : color);
    if (branch.depth == 0) return;
    const int children = 2 + random.Below(2);
    const float turn = random.Range(0.0f, 2.0f * kPi);
    const glm::vec3 side = Perpendicular(branch.direction);
    const glm::vec3 other = glm::cross(branch.direction, side);
    for (int i = 0; i < children; ++i) {
        const float around =
            turn + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(children);
        // Adding a sideways vector of length tan(a) to a unit one tilts it by a; at 45 degrees the
        // two are equally long. The small push along kUp then bends the fork back towards the
        // light.
        const float spread = std::tan(glm::radians(random.Range(35.0f, 55.0f)));
        const glm::vec3 lean = std::cos(around) * side + std::sin(around) * other;
        const glm::vec3 direction = glm::normalize(branch.direction + spread * lean + 0.15f * kUp);
        AddBranch(coral, random,
                  {tip, direction, branch.length * random.Range(0.75f, 0.9f), tipRadius,
                   branch.depth - 1},
                  color, detail);
    }
}

MeshData BuildBranching(const CoralParams& params, SeededRandom& random, Rgba color) {
    MeshData coral;
    const float radius = 0.085f * params.height;
    AppendMesh(coral,
               MakeEllipsoid({2.2f * radius, radius, 2.2f * radius},
                             ByDetail(params.detail, 7, 7, 5), ByDetail(params.detail, 4, 4, 3)),
               Pose({}), Darker(color, 0.3f));
    // The trunk starts a little below the origin so that its lower end is buried in the foot.
    AddBranch(coral, random, {{0.0f, -0.2f * radius, 0.0f}, kUp, 0.3f * params.height, radius, 3},
              color, params.detail);
    return coral;
}

// The absolute value folds the noise at its zero crossings, which turns those winding lines into
// the grooves.
float Ridge(glm::vec3 direction, uint32_t seed) {
    return std::abs(terrain::GradientNoise(3.2f * direction, seed));
}

// How much of the skin round `direction` is ridge rather than groove. The full dome takes the
// value at each vertex; a coarser one averages over the patch of skin each vertex stands for, so
// that its colours blend into the same share of light ridges and dark grooves.
float RidgeShare(glm::vec3 direction, uint32_t seed, float patch) {
    const auto shade = [&](glm::vec3 d) { return glm::smoothstep(0.0f, 0.35f, Ridge(d, seed)); };
    if (patch <= 0.0f) return shade(direction);
    const glm::vec3 side = Perpendicular(direction);
    const glm::vec3 other = glm::cross(direction, side);
    float sum = 0.0f;
    for (const float u : {-0.5f, 0.0f, 0.5f}) {
        for (const float v : {-0.5f, 0.0f, 0.5f}) {
            sum += shade(glm::normalize(direction + patch * (u * side + v * other)));
        }
    }
    // The shades are averaged, not the noise, because the smoothstep between them is not linear.
    return sum / 9.0f;
}

MeshData BuildBrain(const CoralParams& params, Rgba color) {
    const int segments = ByDetail(params.detail, 20, 14, 10);
    // The unit sphere's positions serve as directions in the loop below, so each must be read
    // before it is overwritten.
    MeshData coral = MakeSphere(1.0f, segments, ByDetail(params.detail, 12, 8, 6));
    const float patch =
        params.detail == Detail::Full ? 0.0f : 2.0f * kPi / static_cast<float>(segments);
    const float radius = 0.6f * params.height;
    for (std::size_t i = 0; i < coral.positions.size(); ++i) {
        const glm::vec3 direction = coral.positions[i];
        const float ridge = Ridge(direction, params.seed);
        coral.positions[i] =
            radius * (1.0f + 0.09f * ridge) * glm::vec3(1.0f, 0.62f, 1.0f) * direction;
        // Flattened to 0.62 and raised by 0.35 of the radius, the dome reaches from about -0.27 to
        // 0.97 of it, leaving its underside below y = 0.
        coral.positions[i].y += 0.35f * radius;
        coral.colors[i] = MixColor(Darker(color, 0.45f), Lighter(color, 0.2f),
                                   RidgeShare(direction, params.seed, patch));
    }
    // The sphere's own normals no longer fit once the vertices have moved.
    RecomputeSmoothNormals(coral);
    return coral;
}

MeshData BuildFan(const CoralParams& params, SeededRandom& random, Rgba color) {
    MeshData coral;
    const float stem = 0.18f * params.height;
    const float span = params.height - stem;
    AppendMesh(coral, MakeCone(0.05f * params.height, 0.03f * params.height, stem, 6),
               Pose({0.0f, 0.5f * stem, 0.0f}), Darker(color, 0.35f));
    // The outline lies in the zy plane; turned a quarter about y the fan faces +z.
    std::vector<glm::vec2> outline{{0.0f, 0.0f}};
    constexpr int kScallops = 14;
    for (int i = 0; i <= kScallops; ++i) {
        const float angle = kPi * static_cast<float>(i) / kScallops;
        // Even points reach the full span and odd ones are drawn in, giving eight lobes with seven
        // notches between. Only the odd points use up a random number.
        const float r = span * (i % 2 == 0 ? 1.0f : random.Range(0.88f, 0.95f));
        outline.emplace_back(0.62f * r * std::cos(angle),
                             0.08f * span + 0.92f * r * std::sin(angle));
    }
    MeshData fan = MakeFin(outline, 0.05f * params.height);
    PaintVertices(fan, 0, [&](glm::vec3 p, glm::vec3) {
        return MixColor(color, Lighter(color, 0.4f), glm::length(glm::vec2(p.z, p.y)) / span);
    });
    AppendMesh(coral, fan, Pose({0.0f, stem, 0.0f}, {0.0f, 90.0f, 0.0f}));
    constexpr int kRibs = 7;
    for (int i = 0; i < kRibs; ++i) {
        // The half step puts rib i at the angle of outline point 2i + 1, a notch: rib 3 and point
        // 7 both stand at 90 degrees.
        const float angle = kPi * (static_cast<float>(i) + 0.5f) / kRibs;
        const glm::vec3 tip(0.55f * span * std::cos(angle), stem + 0.85f * span * std::sin(angle),
                            0.0f);
        AppendMesh(coral,
                   MakeCone(0.03f * params.height, 0.012f * params.height, 1.0f,
                            AtLeastAsCoarse(params.detail, Detail::Far) ? 3 : 4),
                   AlongSegment({0.0f, stem, 0.0f}, tip), Darker(color, 0.25f));
    }
    return coral;
}

MeshData BuildTubes(const CoralParams& params, SeededRandom& random, Rgba color) {
    MeshData coral;
    const int tubes = 4 + random.Below(3);
    for (int i = 0; i < tubes; ++i) {
        const float around = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(tubes);
        // The first tube stands in the middle at full height and draws no spread or height of its
        // own; the others ring it, shorter, and lean outwards by 0.4 of their offset.
        const float spread = i == 0 ? 0.0f : random.Range(0.12f, 0.22f) * params.height;
        const glm::vec3 base(spread * std::cos(around), 0.0f, spread * std::sin(around));
        const float tall = params.height * (i == 0 ? 1.0f : random.Range(0.45f, 0.85f));
        const float radius = params.height * random.Range(0.06f, 0.09f);
        const glm::vec3 lean(0.4f * base.x, tall, 0.4f * base.z);
        const Rgba tone = MixColor(color, kCoralColors[(i + 1) % kCoralColorCount], 0.25f);
        const int round = ByDetail(params.detail, 8, 6, 5);
        AppendMesh(coral, MakeCone(0.8f * radius, radius, 1.0f, round),
                   AlongSegment(base, base + lean), tone);
        const glm::vec3 up = glm::normalize(lean);
        const glm::vec3 mouth = base + lean;
        // A segment of length 1 centred on the mouth turns the rim and the disc to the tube's axis
        // without stretching them along it.
        const glm::mat4 atMouth = AlongSegment(mouth - 0.5f * up, mouth + 0.5f * up);
        AppendMesh(coral,
                   MakeTorus(radius, 0.25f * radius, ByDetail(params.detail, 10, 8, 6),
                             ByDetail(params.detail, 4, 3, 3)),
                   atMouth, Lighter(tone, 0.3f));
        // Wider than the rim's hole of 0.75 radius, so the disc's edge is hidden inside the ring.
        AppendMesh(coral, MakeCylinder(0.85f * radius, 0.02f * params.height, round), atMouth,
                   Darker(tone, 0.8f));
    }
    return coral;
}

}  // namespace

MeshData BuildCoral(const CoralParams& params) {
    // The multiplication spreads neighbouring seeds apart, wrapping round as unsigned arithmetic
    // may, and adding the form gives each form its own stream for the same seed.
    SeededRandom random(params.seed * 2654435761u + static_cast<uint32_t>(params.form));
    const Rgba color = kCoralColors[random.Below(kCoralColorCount)];
    switch (params.form) {
        case CoralForm::Branching:
            return BuildBranching(params, random, color);
        case CoralForm::Brain:
            return BuildBrain(params, color);
        case CoralForm::Fan:
            return BuildFan(params, random, color);
        case CoralForm::Tube:
            return BuildTubes(params, random, color);
    }
    // Reached only by a value outside the enum, which is built as branching coral.
    return BuildBranching(params, random, color);
}

}  // namespace deepreef::mesh
