/*
 * Shapes a boulder from a coarse sphere using values drawn from the seed. The draws share one
 * generator, so adding or reordering one changes the rocks that existing seeds give.
 */
#include "platform/render/mesh/rock.h"

#include "platform/render/mesh/primitives.h"
#include "platform/render/mesh/seeded_random.h"
#include "platform/terrain/noise.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kRockTones[] = {
    {118, 112, 104, 255}, {96, 94, 100, 255}, {128, 110, 88, 255}, {88, 96, 92, 255}};
constexpr Rgba kMoss{78, 112, 62, 255};

}  // namespace

MeshData BuildRock(const RockParams& params) {
    SeededRandom random(params.seed);
    const glm::vec3 squash(random.Range(0.85f, 1.3f), random.Range(0.55f, 0.8f),
                           random.Range(0.85f, 1.3f));
    const glm::vec3 offset(random.Range(0.0f, 50.0f), random.Range(0.0f, 50.0f), 0.0f);
    const Rgba tone = kRockTones[random.Below(4)];
    const float mossLine = random.Range(0.6f, 0.9f);
    MeshData rock = MakeSphere(1.0f, 9, 6);
    for (glm::vec3& p : rock.positions) {
        const float bulge =
            1.0f + params.roughness * terrain::FractalNoise(1.4f * p + offset, params.seed, 2);
        // On the unit sphere a position is also its outward direction, so scaling it moves the
        // surface in or out.
        p = params.radius * bulge * squash * p;
        // With radius 1 and squash.y 0.6, an undisplaced bottom moves from -0.6 to -0.27.
        p.y += 0.55f * params.radius * squash.y;
    }
    // Must precede painting, which picks moss by the normal of each facet.
    rock = FlatShaded(rock);
    PaintVertices(rock, 0, [&](glm::vec3, glm::vec3 normal) {
        return MixColor(tone, kMoss, glm::smoothstep(mossLine, mossLine + 0.15f, normal.y));
    });
    return rock;
}

}  // namespace deepreef::mesh
