// Everyday finds: map scroll, book, satchel, sack.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh/pickups.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"
#include "platform/terrain/noise.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kParchment{232, 214, 170, 255};
constexpr Rgba kDarkWood{96, 60, 34, 255};
constexpr Rgba kPages{244, 238, 220, 255};
constexpr Rgba kBrass{214, 172, 70, 255};

// N comes from the array itself, so the clamp follows the table: with two colours, -1 gives the
// first and 7 the second. A colorway out of range therefore never reads past the table.
template <std::size_t N>
Rgba Pick(const Rgba (&colors)[N], int colorway) {
    return colors[std::clamp(colorway, 0, static_cast<int>(N) - 1)];
}

// A box with rounded front and back edges, as a convex zy outline.
std::vector<glm::vec2> RoundedOutline(float depth, float height, float round) {
    std::vector<glm::vec2> outline;
    // These are the centres of the corner arcs, measured from the middle. For the bag (0.16 deep,
    // 0.3 high, rounding 0.05) they lie 0.03 and 0.1 out. The rounding must not exceed half the
    // smaller side, or the centres change places and the outline crosses itself.
    const glm::vec2 half(0.5f * depth - round, 0.5f * height - round);
    const glm::vec2 corners[] = {
        {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}, {-half.x, -half.y}};
    for (int c = 0; c < 4; ++c) {
        for (int step = 0; step <= 2; ++step) {
            // Corner c covers the quarter turn from 90c - 90 to 90c degrees in three points, 12 in
            // total. The corners are listed in that same turning order, so the points go round
            // once; the bag's first is (0.03, -0.1) + 0.05 * (0, -1) = (0.03, -0.15).
            const float angle = glm::radians(90.0f * static_cast<float>(c) - 90.0f +
                                             45.0f * static_cast<float>(step));
            outline.push_back(corners[c] + round * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

}  // namespace

MeshData BuildMap(const PickupParams& params) {
    constexpr Rgba kRibbons[kMapColorways] = {{200, 30, 40, 255}, {40, 70, 190, 255}};
    constexpr float kRadius = 0.06f;
    constexpr float kLength = 0.42f;
    const glm::vec3 across(0.0f, 0.0f, 90.0f);  // lay the rolled parts along x
    MeshData map;
    // The roll's centre height, 0.06 + 0.015 = 0.075, equals the radius of the end caps, so the
    // caps touch y = 0 and carry the thinner roll above it.
    AppendMesh(map, MakeCylinder(kRadius, kLength, 12),
               Pose({0.0f, kRadius + 0.015f, 0.0f}, across), kParchment);
    for (const float side : {-1.0f, 1.0f}) {
        // Half the cap's 0.04 length is added to half the roll, so a cap begins exactly where the
        // roll ends: it spans 0.21 to 0.25.
        const float end = side * (0.5f * kLength + 0.02f);
        AppendMesh(map, MakeCylinder(0.075f, 0.04f, 10),
                   Pose({end, kRadius + 0.015f, 0.0f}, across), kDarkWood);
        AppendMesh(map, MakeSphere(0.03f, 6, 4),
                   Pose({end + side * 0.035f, kRadius + 0.015f, 0.0f}), kDarkWood);
    }
    // The loose edge of the sheet peeling off the roll.
    AppendMesh(map, MakeBox({kLength - 0.02f, 0.006f, 0.12f}),
               Pose({0.0f, 0.01f, kRadius + 0.03f}, {-8.0f, 0.0f, 0.0f}), kParchment);
    // The ribbon reaches from 0.054 to 0.074 around the axis: partly sunk into the 0.06 roll, yet
    // short of the ground at 0.075.
    AppendMesh(map, MakeTorus(kRadius + 0.004f, 0.01f, 12, 4),
               Pose({0.0f, kRadius + 0.015f, 0.0f}, across), Pick(kRibbons, params.colorway));
    return map;
}

MeshData BuildBook(const PickupParams& params) {
    constexpr Rgba kBindings[kBookColorways] = {
        {150, 34, 34, 255}, {36, 60, 140, 255}, {30, 110, 60, 255}};
    const Rgba binding = Pick(kBindings, params.colorway);
    const glm::vec3 size(0.32f, 0.09f, 0.42f);
    constexpr float kCover = 0.014f;
    MeshData book;
    // Half a thickness in from the bottom and the top puts the outer faces of the covers at y = 0
    // and y = size.y.
    for (const float y : {0.5f * kCover, size.y - 0.5f * kCover}) {
        AppendMesh(book, MakeBox({size.x, kCover, size.z}), Pose({0.0f, y, 0.0f}), binding);
    }
    AppendMesh(book, MakeBox({kCover + 0.01f, size.y, size.z}),
               Pose({-0.5f * size.x, 0.5f * size.y, 0.0f}), binding);
    // The pages are 0.066 high in a gap of 0.062, so they sink 0.002 into both covers. They stop
    // 0.015 short of the covers at either end in z, and the small shift in x pushes them into the
    // spine.
    AppendMesh(book, MakeBox({size.x - 0.025f, size.y - 2.0f * kCover + 0.004f, size.z - 0.03f}),
               Pose({-0.004f, 0.5f * size.y, 0.0f}), kPages);
    AppendMesh(book, MakeBox({0.1f, 0.006f, 0.14f}), Pose({0.02f, size.y, 0.0f}), kBrass);
    for (const float z : {-0.3f, 0.3f}) {
        // Slightly larger than the spine in x and y, so the bands' faces do not coincide with the
        // spine's and flicker.
        AppendMesh(book, MakeBox({kCover + 0.02f, size.y + 0.004f, 0.02f}),
                   Pose({-0.5f * size.x, 0.5f * size.y, z * size.z}), kBrass);
    }
    return book;
}

MeshData BuildBag(const PickupParams& params) {
    constexpr Rgba kLeathers[kBagColorways] = {
        {120, 72, 40, 255}, {188, 140, 86, 255}, {44, 40, 40, 255}};
    const Rgba leather = Pick(kLeathers, params.colorway);
    const Rgba flap = MixColor(leather, Rgba{0, 0, 0, 255}, 0.25f);
    constexpr float kWidth = 0.4f;
    constexpr float kDepth = 0.16f;
    constexpr float kHeight = 0.3f;
    MeshData bag;
    AppendMesh(bag, MakePrism(RoundedOutline(kDepth, kHeight, 0.05f), kWidth),
               Pose({0.0f, 0.5f * kHeight, 0.0f}), leather);
    // The outline is in (z, y) bag coordinates, hence the identity transform below. Its front face
    // lies 0.012 ahead of the body, at z = 0.092, and its lip hangs down to y = 0.42 * 0.3 =
    // 0.126. The slanted return edge runs back through the inside of the body.
    const glm::vec2 flapOutline[] = {
        {-0.5f * kDepth - 0.01f, kHeight - 0.012f}, {0.5f * kDepth + 0.012f, kHeight - 0.012f},
        {0.5f * kDepth + 0.012f, 0.45f * kHeight},  {0.5f * kDepth, 0.42f * kHeight},
        {0.5f * kDepth - 0.012f, 0.45f * kHeight},  {-0.5f * kDepth - 0.01f, kHeight - 0.04f}};
    AppendMesh(bag, MakePrism(flapOutline, kWidth + 0.01f), glm::mat4(1.0f), flap);
    AppendMesh(bag, MakeBox({0.06f, 0.05f, 0.014f}),
               Pose({0.0f, 0.47f * kHeight, 0.5f * kDepth + 0.015f}), kBrass);
    // The ring stands upright with its centre at the bag's top, so its lower half is buried and
    // the upper half forms the handle.
    AppendMesh(bag, MakeTorus(0.11f, 0.016f, 14, 5),
               Pose({0.0f, kHeight, 0.0f}, {90.0f, 0.0f, 0.0f}), flap);
    return bag;
}

MeshData BuildSack(const PickupParams& params) {
    constexpr Rgba kCloths[kSackColorways] = {{178, 146, 96, 255}, {150, 150, 140, 255}};
    const Rgba cloth = Pick(kCloths, params.colorway);
    MeshData body = MakeSphere(1.0f, 12, 8);
    for (glm::vec3& p : body.positions) {
        // The noise is sampled at the undeformed sphere position with a fixed seed, so the lumps
        // are the same for each sack built, and vertices that share a position move together.
        const float lumps = 1.0f + 0.12f * terrain::GradientNoise(2.5f * p + glm::vec3(3.1f), 5u);
        const float sag =
            p.y < 0.0f ? 1.1f : 1.0f - 0.25f * p.y;  // wider below, drawn in at the top
        // The height is shifted from -1..1 to 0..0.4 before the lumps scale it, so the lowest
        // point stays at y = 0 whatever the noise gives.
        p = lumps * glm::vec3(0.22f * sag * p.x, 0.2f * p.y + 0.2f, 0.22f * sag * p.z);
    }
    // The vertices have moved, so the sphere's own normals no longer fit the surface.
    RecomputeSmoothNormals(body);
    MeshData sack;
    AppendMesh(sack, body, glm::mat4(1.0f), cloth);
    // The two cones form a neck narrowing to 0.035 near y = 0.47 and then flaring to 0.09. The
    // cord below circles it at y = 0.445, where the neck's radius is about 0.044.
    AppendMesh(sack, MakeCone(0.07f, 0.035f, 0.1f, 10), Pose({0.0f, 0.42f, 0.0f}), cloth);
    AppendMesh(sack, MakeCone(0.035f, 0.09f, 0.07f, 10), Pose({0.0f, 0.5f, 0.0f}), cloth);
    AppendMesh(sack, MakeTorus(0.045f, 0.014f, 10, 4), Pose({0.0f, 0.445f, 0.0f}),
               Rgba{120, 40, 30, 255});
    return sack;
}

}  // namespace deepreef::mesh
