// Round primitives, all built as surfaces of revolution.
#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/render/mesh/placement.h"
#include "platform/render/mesh/primitives.h"

namespace deepreef::mesh {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// On the axis a ring shrinks to a single point. AddBand then leaves out the triangles that would
// have no area, and MakeLathe adds no cap there.
bool IsPole(const LathePoint& point) {
    return point.at.x <= 0.0f;
}

// Spins the profile's normal about y, with its x as the radial part. The cosine goes to x and the
// sine to z, as for the positions in AddRing, so the two stay aligned at each angle.
glm::vec3 RevolvedNormal(glm::vec2 normal, float angle) {
    return glm::normalize(
        glm::vec3(normal.x * std::cos(angle), normal.y, normal.x * std::sin(angle)));
}

// One ring of `segments` vertices; a pole gets one vertex per segment, each carrying the normal
// halfway across its segment.
uint32_t AddRing(MeshData& mesh, const LathePoint& point, int segments) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    const float step = 2.0f * kPi / static_cast<float>(segments);
    for (int j = 0; j < segments; ++j) {
        if (IsPole(point)) {
            // With 4 segments the step is 90 degrees, so the pole's vertices carry normals at 45,
            // 135, 225 and 315 degrees. A cone's tip needs this because its normal changes around
            // the axis; a normal straight up or down comes out the same at each angle.
            const float angle = (static_cast<float>(j) + 0.5f) * step;
            AddVertex(mesh, {0.0f, point.at.y, 0.0f}, RevolvedNormal(point.normal, angle));
        } else {
            const float angle = static_cast<float>(j) * step;
            const glm::vec3 position(point.at.x * std::cos(angle), point.at.y,
                                     point.at.x * std::sin(angle));
            AddVertex(mesh, position, RevolvedNormal(point.normal, angle));
        }
    }
    return first;
}

// Left unnormalised, since AddTriangleFacing uses only the sign of its dot product with the face.
glm::vec3 Outward(const MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    return mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
}

void AddBand(MeshData& mesh, uint32_t lower, bool lowerPole, uint32_t upper, bool upperPole,
             int segments) {
    for (int j = 0; j < segments; ++j) {
        const uint32_t a0 = lower + j;
        // The remainder closes the ring: with 24 segments, j = 23 joins vertex 23 back to vertex 0
        // rather than to the first vertex after the ring.
        const uint32_t a1 = lower + (j + 1) % segments;
        const uint32_t b0 = upper + j;
        const uint32_t b1 = upper + (j + 1) % segments;
        // This triangle has its edge a0-a1 on the lower ring and the next has b0-b1 on the upper
        // one. At a pole that edge has no length, so only the other triangle is added; between two
        // poles nothing is.
        if (!lowerPole) AddTriangleFacing(mesh, a0, b0, a1, Outward(mesh, a0, b0, a1));
        if (!upperPole) AddTriangleFacing(mesh, a1, b0, b1, Outward(mesh, a1, b0, b1));
    }
}

// A flat disc sharing the ring's positions, facing `facing` (+1 up, -1 down).
void AddCap(MeshData& mesh, uint32_t ring, int segments, float facing) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    const glm::vec3 ringCentre(0.0f, mesh.positions[ring].y, 0.0f);
    const uint32_t centre = AddVertex(mesh, ringCentre, normal);
    const auto rim = static_cast<uint32_t>(mesh.positions.size());
    for (int j = 0; j < segments; ++j) AddVertex(mesh, mesh.positions[ring + j], normal);
    for (int j = 0; j < segments; ++j) {
        AddTriangleFacing(mesh, centre, rim + j, rim + (j + 1) % segments, normal);
    }
}

}  // namespace

// The profile must run from bottom to top, because its first point is capped facing down and its
// last facing up. Bands and caps all fall in the one part begun here, which is closed because an
// end either lies on the axis or gets a cap.
MeshData MakeLathe(std::span<const LathePoint> profile, int segments) {
    assert(profile.size() >= 2 && segments >= 3);
    MeshData mesh;
    BeginPart(mesh);
    std::vector<uint32_t> rings;
    rings.reserve(profile.size());
    for (const LathePoint& point : profile) rings.push_back(AddRing(mesh, point, segments));
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // Both rings of the pair exist, each with its own normals. The band below ends on the
        // first and the band above starts on the second, so the shading breaks while the surface
        // stays joined.
        if (profile[i].at == profile[i + 1].at) continue;  // a crease: same place, new normal
        AddBand(mesh, rings[i], IsPole(profile[i]), rings[i + 1], IsPole(profile[i + 1]), segments);
    }
    if (!IsPole(profile.front())) AddCap(mesh, rings.front(), segments, -1.0f);
    if (!IsPole(profile.back())) AddCap(mesh, rings.back(), segments, 1.0f);
    return mesh;
}

// Turns a bare outline into lathe points with normals. A corner that bends more than creaseDegrees
// becomes two points at one place, which MakeLathe takes as a crease; a gentler one gets a single
// blended normal.
std::vector<LathePoint> LatheProfile(std::span<const glm::vec2> outline, float creaseDegrees) {
    std::vector<glm::vec2> points;
    for (const glm::vec2& p : outline) {
        // A repeated point would make a segment of no length, whose normal can't be normalised.
        // MakeArrow gives one when headLength equals length, as its neck then falls on the shaft's
        // start.
        if (points.empty() || points.back() != p) points.push_back(p);
    }
    assert(points.size() >= 2 && "a lathe outline needs two distinct points");
    std::vector<glm::vec2> segmentNormals;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const glm::vec2 d = points[k + 1] - points[k];
        // The direction turned a quarter clockwise: going straight up, (0, 1), gives (1, 0), away
        // from the axis. An outline drawn from top to bottom would get normals pointing inwards.
        segmentNormals.push_back(glm::normalize(glm::vec2(d.y, -d.x)));
    }
    const float creaseCos = std::cos(glm::radians(creaseDegrees));
    std::vector<LathePoint> profile{{points.front(), segmentNormals.front()}};
    for (std::size_t k = 1; k + 1 < points.size(); ++k) {
        const glm::vec2 before = segmentNormals[k - 1];
        const glm::vec2 after = segmentNormals[k];
        // A smaller cosine means a wider angle. In MakeArrow the shaft's normal (1, 0) meets the
        // head's underside (0, -1) with a dot of 0, so a limit of 30 degrees (cosine 0.87) splits
        // that corner.
        if (glm::dot(before, after) < creaseCos) {
            profile.push_back({points[k], before});
            profile.push_back({points[k], after});
        } else {
            profile.push_back({points[k], glm::normalize(before + after)});
        }
    }
    profile.push_back({points.back(), segmentNormals.back()});
    return profile;
}

// Walks the latitudes from -90 to +90 degrees: 12 rings make 13 points, two of them poles. It
// takes at least 2 rings to get a surface, since with 1 both points are poles and no triangle is
// added.
MeshData MakeSphere(float radius, int segments, int rings) {
    std::vector<LathePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float latitude =
            -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
        glm::vec2 normal(std::cos(latitude), std::sin(latitude));
        // The cosine of a rounded quarter turn is not exactly 0. The poles are set by hand so that
        // IsPole holds there and the end doesn't become a tiny ring with a cap.
        if (i == 0 || i == rings) normal = {0.0f, i == 0 ? -1.0f : 1.0f};
        profile.push_back({radius * normal, normal});
    }
    return MakeLathe(profile, segments);
}

MeshData MakeEllipsoid(glm::vec3 radii, int segments, int rings) {
    MeshData mesh;
    // AppendMesh moves the normals by the inverse transpose, so they stay perpendicular to the
    // stretched surface. No radius may be 0, as the matrix then has no inverse.
    AppendMesh(mesh, MakeSphere(1.0f, segments, rings), Pose({}, {}, radii));
    return mesh;
}

// Centred on the origin along y. A radius of 0 makes that end a pole, a sharp tip without a cap.
MeshData MakeCone(float bottomRadius, float topRadius, float height, int segments) {
    const glm::vec2 outline[] = {{bottomRadius, -0.5f * height}, {topRadius, 0.5f * height}};
    return MakeLathe(LatheProfile(outline), segments);
}

MeshData MakeCylinder(float radius, float height, int segments) {
    return MakeCone(radius, radius, height, segments);
}

// `length` is the distance between the centres of the two round ends, so the whole is length + 2 *
// radius tall. No step builds the straight side: it is the band between the two equators, and with
// length 0 they coincide and MakeLathe skips it.
MeshData MakeCapsule(float radius, float length, int segments, int rings) {
    // Each end gets half the rings, 8 giving 4 steps; the minimum of 1 keeps the divisions by
    // steps valid.
    const int steps = std::max(1, rings / 2);
    std::vector<LathePoint> profile;
    const auto add = [&](float latitude, float centreY, bool pole) {
        glm::vec2 normal(std::cos(latitude), std::sin(latitude));
        if (pole) normal = {0.0f, latitude < 0.0f ? -1.0f : 1.0f};
        profile.push_back({glm::vec2(0.0f, centreY) + radius * normal, normal});
    };
    for (int i = 0; i <= steps; ++i) {  // lower end, from its pole up to the equator
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        add(-0.5f * kPi * (1.0f - t), -0.5f * length, i == 0);
    }
    for (int i = 0; i <= steps; ++i) {  // upper end, from the equator up to its pole
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        add(0.5f * kPi * t, 0.5f * length, i == steps);
    }
    return MakeLathe(profile, segments);
}

// The outline climbs y from the shaft's end at 0 to the tip at `length`, then the pose tips it
// onto the z axis. The shaft's end is capped, while the tip lies on the axis and needs no cap.
MeshData MakeArrow(float length, float shaftRadius, float headRadius, float headLength,
                   int segments) {
    const float neck = length - headLength;
    const glm::vec2 outline[] = {
        {shaftRadius, 0.0f}, {shaftRadius, neck}, {headRadius, neck}, {0.0f, length}};
    MeshData arrow;
    AppendMesh(arrow, MakeLathe(LatheProfile(outline), segments), Pose({}, {90.0f, 0.0f, 0.0f}));
    return arrow;
}

}  // namespace deepreef::mesh
