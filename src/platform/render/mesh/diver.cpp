/*
 * Assembles a standing diver, facing +z with the origin at the waist, from overlapping primitives.
 * The look picks a style, which supplies the colours, suit pattern and head gear, while the detail
 * level picks a Rounding that the body, pattern and head are cut with. The body goes in first and
 * the later parts are fitted to it by fixed measures: bands, stripes, tank and hose rely on the
 * joints, radii and torso scale used there. Changing one of those means checking what sits on it.
 */
#include "platform/render/mesh/diver.h"

#include <algorithm>

#include "platform/render/mesh/air_tank.h"
#include "platform/render/mesh/diver_style.h"
#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

constexpr Rgba kGlass{40, 70, 96, 255};
constexpr Rgba kHair{50, 36, 28, 255};
constexpr Rgba kRubber{28, 28, 30, 255};

// Joints of the right side (+x); the left side mirrors them.
constexpr glm::vec3 kShoulder{0.2f, 0.46f, 0.0f};
constexpr glm::vec3 kElbow{0.3f, 0.2f, 0.06f};
constexpr glm::vec3 kWrist{0.33f, -0.02f, 0.14f};
constexpr glm::vec3 kHip{0.1f, -0.15f, 0.0f};
constexpr glm::vec3 kKnee{0.12f, -0.5f, 0.04f};
constexpr glm::vec3 kAnkle{0.12f, -0.8f, 0.0f};
constexpr glm::vec3 kHead{0.0f, 0.7f, 0.0f};
constexpr float kHeadRadius = 0.12f;
constexpr glm::vec3 kTorsoScale{1.2f, 1.0f, 0.8f};
constexpr float kTorsoRadius = 0.16f;

// How finely the round parts are cut at one level: steps round and from pole to pole. A stripe
// is cut like what it wraps, so that being wider it covers it all round.
struct Rounding {
    int large, largeRings;  // torso, head, and the stripes round the torso
    int small, smallRings;  // limbs, their bands, gloves, boots, neck
    int hair, hairRings;
    int ring, ringTube;  // straps and rims
    // Small parts that are left out altogether at the far and tiny levels.
    bool trimmings;      // mask strap, visor rim, mouthpiece, hose
    FinShading fins;
};

// Tiny is built with the far values. Keep small at 6 or more wherever trimmings are on, because
// the hose is cut with three steps fewer and a tube needs at least three.
Rounding RoundingAt(Detail detail) {
    return ByDetail(detail, Rounding{12, 6, 8, 4, 10, 5, 12, 4, true, FinShading::Faceted},
                    Rounding{10, 6, 6, 4, 8, 5, 8, 4, true, FinShading::Faceted},
                    Rounding{8, 4, 6, 2, 6, 4, 6, 3, false, FinShading::Sides});
}

// A side of 1 keeps the point and -1 moves it to the left.
glm::vec3 Mirrored(glm::vec3 p, float side) {
    return {side * p.x, p.y, p.z};
}

void AddLimb(MeshData& diver, const Rounding& round, glm::vec3 from, glm::vec3 to, float radius,
             Rgba color) {
    // The joint distance is the capsule's straight part, so its round ends are centred on the
    // joints. Two limbs meeting at an elbow or knee overlap there in a ball and leave no gap. The
    // upper arm, for instance, is about 0.285 long plus a radius at each end.
    const float length = glm::length(to - from);
    AppendMesh(diver, MakeCapsule(radius, length, round.small, round.smallRings),
               OrientedBetween(from, to), color);
}

// Puts a ring 0.04 long round a limb, with share the way along it from 0 at from to 1 at to. The
// radius is that of the bare limb and must match the one given to AddLimb, or the band sinks in or
// floats. The two ends must differ, as their difference is normalised.
void AddBand(MeshData& diver, const Rounding& round, glm::vec3 from, glm::vec3 to, float share,
             float radius, Rgba color) {
    const glm::vec3 at = glm::mix(from, to, share);
    const glm::vec3 half = 0.02f * glm::normalize(to - from);
    // Cut like the limb and turned the same way, so a wider band covers it all round.
    AppendMesh(diver, MakeCylinder(radius + 0.008f, 0.04f, round.small),
               OrientedBetween(at - half, at + half), color);
}

void AddBody(MeshData& diver, const DiverStyle& style, const Rounding& round) {
    // The torso spans y from -0.09 to 0.53. The neck below it in the code runs from 0.52 to 0.64,
    // and so reaches into both the torso and the head, whose underside is at 0.58.
    AppendMesh(diver, MakeCapsule(kTorsoRadius, 0.3f, round.large, round.largeRings),
               Pose({0.0f, 0.22f, 0.0f}, {}, kTorsoScale), style.suit);
    AppendMesh(diver, MakeEllipsoid({0.19f, 0.13f, 0.13f}, round.large - 2, round.largeRings),
               Pose({0.0f, -0.08f, 0.0f}), style.suit);
    AppendMesh(diver, MakeCylinder(0.06f, 0.12f, round.small), Pose({0.0f, 0.58f, 0.0f}),
               style.suit);
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 shoulder = Mirrored(kShoulder, side);
        const glm::vec3 elbow = Mirrored(kElbow, side);
        const glm::vec3 wrist = Mirrored(kWrist, side);
        AddLimb(diver, round, shoulder, elbow, 0.055f, style.suit);
        AddLimb(diver, round, elbow, wrist, 0.046f, style.suit);
        AppendMesh(diver, MakeEllipsoid({0.04f, 0.06f, 0.05f}, round.small, round.smallRings),
                   Pose(wrist + glm::vec3(side * 0.01f, -0.05f, 0.02f)), style.accent);
        const glm::vec3 hip = Mirrored(kHip, side);
        const glm::vec3 knee = Mirrored(kKnee, side);
        const glm::vec3 ankle = Mirrored(kAnkle, side);
        AddLimb(diver, round, hip, knee, 0.072f, style.suit);
        AddLimb(diver, round, knee, ankle, 0.056f, style.suit);
        AppendMesh(diver, MakeEllipsoid({0.055f, 0.05f, 0.11f}, round.small, round.smallRings),
                   Pose(ankle + glm::vec3(0.0f, -0.04f, 0.05f)), style.fins);
        // Points are (z, y), heel to toe. The quarter turn about z lays the blade flat with its
        // width along x. Being symmetric, it serves both feet unmirrored; at 0.11 either side of
        // ankles 0.12 from the middle, the two blades keep 0.02 apart.
        const glm::vec2 blade[] = {{-0.04f, -0.06f}, {0.08f, -0.085f}, {0.36f, -0.11f},
                                   {0.39f, 0.0f},    {0.36f, 0.11f},   {0.08f, 0.085f},
                                   {-0.04f, 0.06f}};
        AppendMesh(diver, MakeFin(blade, 0.03f, round.fins),
                   Pose(ankle + glm::vec3(0.0f, -0.07f, 0.02f), {0, 0, 90}), style.fins);
    }
}

// Adds the accent parts over the finished suit. The radii passed to AddBand repeat those of the
// limbs in AddBody and have to change with them.
void AddPattern(MeshData& diver, const DiverStyle& style, const Rounding& round) {
    switch (style.pattern) {
        case SuitPattern::Plain:
            return;
        case SuitPattern::ChestStripe:
            // Both stripes share the torso's scale, to follow its oval, and lie on its straight
            // part between y = 0.07 and 0.37. The equal step count matters too: cut in 8 steps, a
            // stripe of radius 0.168 would be only 0.155 from the axis at the middle of its flats,
            // and corners of the torso at 0.16 would show through.
            AppendMesh(diver, MakeCylinder(kTorsoRadius + 0.008f, 0.08f, round.large),
                       Pose({0.0f, 0.32f, 0.0f}, {}, kTorsoScale), style.accent);
            AppendMesh(diver, MakeCylinder(kTorsoRadius + 0.008f, 0.03f, round.large),
                       Pose({0.0f, 0.2f, 0.0f}, {}, kTorsoScale), style.accent);
            return;
        case SuitPattern::LimbBands:
            for (const float side : {-1.0f, 1.0f}) {
                AddBand(diver, round, Mirrored(kShoulder, side), Mirrored(kElbow, side), 0.5f,
                        0.055f, style.accent);
                AddBand(diver, round, Mirrored(kElbow, side), Mirrored(kWrist, side), 0.75f, 0.046f,
                        style.accent);
                AddBand(diver, round, Mirrored(kHip, side), Mirrored(kKnee, side), 0.55f, 0.072f,
                        style.accent);
                AddBand(diver, round, Mirrored(kKnee, side), Mirrored(kAnkle, side), 0.7f, 0.056f,
                        style.accent);
            }
            return;
        case SuitPattern::SideStripes:
            for (const float side : {-1.0f, 1.0f}) {
                // Reaches x = 0.2 where the torso's side is at 0.16 * 1.2 = 0.192, so 0.008 of it
                // shows.
                AppendMesh(diver, MakeBox({0.03f, 0.46f, 0.07f}),
                           Pose({side * 0.185f, 0.24f, 0.0f}), style.accent);
                AddBand(diver, round, Mirrored(kHip, side), Mirrored(kKnee, side), 0.2f, 0.072f,
                        style.accent);
                AddBand(diver, round, Mirrored(kShoulder, side), Mirrored(kElbow, side), 0.2f,
                        0.055f, style.accent);
            }
            return;
        case SuitPattern::Harness:
            // Scaled on its own, to half axes of 0.2 and 0.144, so that the belt clears the torso
            // as well as the hips.
            AppendMesh(diver, MakeCylinder(0.2f, 0.05f, round.large),
                       Pose({0.0f, 0.0f, 0.0f}, {}, {1.0f, 1.0f, 0.72f}), style.accent);
            for (const float side : {-1.0f, 1.0f}) {
                AppendMesh(diver, MakeBox({0.045f, 0.46f, 0.03f}),
                           Pose({side * 0.08f, 0.25f, 0.125f}), style.accent);
            }
            AppendMesh(diver, MakeBox({0.07f, 0.06f, 0.03f}), Pose({0.0f, 0.0f, 0.15f}),
                       Rgba{200, 200, 206, 255});
            return;
    }
}

// Adds the head gear and the mouthpiece. Skin shows only with the mask; the helmet and the hood
// replace the head with a larger sphere in their own colour.
void AddHead(MeshData& diver, const DiverStyle& style, const Rounding& round) {
    const glm::vec3 face = kHead + glm::vec3(0.0f, 0.02f, kHeadRadius);
    const int rings = round.largeRings + 2;
    switch (style.headGear) {
        case HeadGear::Mask:
            AppendMesh(diver, MakeSphere(kHeadRadius, round.large, rings), Pose(kHead), style.skin);
            AppendMesh(diver, MakeEllipsoid({0.125f, 0.08f, 0.12f}, round.hair, round.hairRings),
                       Pose(kHead + glm::vec3(0, 0.05f, -0.015f)), kHair);
            AppendMesh(diver, MakeBox({0.17f, 0.075f, 0.05f}),
                       Pose(face + glm::vec3(0, 0, -0.015f)), style.gear);
            // Smaller than the frame but 0.008 further forward, so the frame shows as a border
            // round the glass.
            AppendMesh(diver, MakeBox({0.14f, 0.055f, 0.01f}), Pose(face + glm::vec3(0, 0, 0.013f)),
                       kGlass);
            // This leaves only the switch; the check after it then skips the mouthpiece as well.
            if (!round.trimmings) break;
            AppendMesh(diver, MakeTorus(kHeadRadius + 0.004f, 0.012f, round.ring, round.ringTube),
                       Pose(kHead + glm::vec3(0, 0.02f, 0)), style.gear);
            break;
        case HeadGear::Helmet:
            AppendMesh(diver, MakeSphere(0.165f, round.large + 2, rings + 1), Pose(kHead),
                       style.gear);
            // The quarter turn about x points the flat face forwards. Its back edge, at z = 0.14
            // from the head's centre, just about meets the helmet's curve.
            AppendMesh(diver, MakeCylinder(0.085f, 0.03f, round.ring),
                       Pose(kHead + glm::vec3(0, 0.01f, 0.155f), {90, 0, 0}), kGlass);
            if (round.trimmings) {
                AppendMesh(diver, MakeTorus(0.088f, 0.014f, round.ring, round.ringTube),
                           Pose(kHead + glm::vec3(0, 0.01f, 0.168f), {90, 0, 0}), style.accent);
            }
            // The collar is not a trimming: it widens the outline at the neck, so it stays at the
            // coarse levels.
            AppendMesh(diver, MakeTorus(0.12f, 0.025f, round.ring, round.ringTube),
                       Pose({0.0f, 0.55f, 0.0f}), style.gear);
            break;
        case HeadGear::Hood:
            AppendMesh(diver, MakeSphere(kHeadRadius + 0.006f, round.large, rings), Pose(kHead),
                       style.suit);
            AppendMesh(diver, MakeCylinder(0.072f, 0.04f, round.ring),
                       Pose(face + glm::vec3(0, 0, -0.005f), {90, 0, 0}), kGlass);
            if (!round.trimmings) break;
            AppendMesh(diver, MakeTorus(0.075f, 0.014f, round.ring, round.ringTube),
                       Pose(face + glm::vec3(0, 0, 0.015f), {90, 0, 0}), style.gear);
            break;
    }
    if (!round.trimmings) return;
    AppendMesh(diver, MakeCylinder(0.022f, 0.06f, round.small),
               Pose({0.0f, 0.62f, 0.13f}, {90, 0, 0}), kRubber);
}

void AddTank(MeshData& diver, const DiverStyle& style, Detail detail, const Rounding& round) {
    constexpr float kTankHeight = 0.62f;
    // The tank takes the detail level itself, as it chooses its own step counts. Its radius is
    // 0.17 * 0.62 = 0.105, so at z = -0.215 its front sinks about 0.02 into the diver's back,
    // which is at -0.128.
    AppendMesh(diver, BuildAirTank({style.tankBody, style.tankBand, kTankHeight, detail}),
               Pose({0.0f, -0.06f, -0.215f}));
    if (!round.trimmings) return;
    // Runs from inside the mouthpiece round the right side of the neck into the tank's valve
    // block, centred at y = -0.06 + 0.88 * 0.62 = 0.486. Moving the tank or the mouthpiece means
    // moving the matching end.
    const glm::vec3 hose[] = {{0.0f, 0.62f, 0.15f},
                              {0.1f, 0.6f, 0.12f},
                              {0.17f, 0.58f, 0.0f},
                              {0.12f, 0.57f, -0.16f},
                              {0.02f, 0.5f, -0.215f}};
    // One radius for each point of the hose.
    const float radii[] = {0.014f, 0.014f, 0.014f, 0.014f, 0.014f};
    AppendMesh(diver, MakeTube(hose, radii, round.small - 3), glm::mat4(1.0f), kRubber);
}

}  // namespace

MeshData BuildDiver(const DiverLook& look) {
    // An index outside the known looks takes the nearest one, so the style lookup gets a number
    // from 0 to kDiverLookCount - 1.
    const DiverStyle& style = DiverStyleFor(std::clamp(look.index, 0, kDiverLookCount - 1));
    const Rounding round = RoundingAt(look.detail);
    MeshData diver;
    AddBody(diver, style, round);
    AddPattern(diver, style, round);
    AddHead(diver, style, round);
    AddTank(diver, style, look.detail, round);
    return diver;
}

}  // namespace deepreef::mesh
