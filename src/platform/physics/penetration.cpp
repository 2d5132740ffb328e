/*
 * Works out which way and how far to move a sphere or capsule out of one solid shape. The public
 * functions visit the solid's variant and land in one Penetrate overload per pair of shapes. Most
 * overloads reduce the pair to two nearest points and a reach, the radii added up, and let
 * SeparateRound judge the gap. A centre or axis inside a box or below a heightfield takes its own
 * route, because there the nearest points coincide or point inwards.
 */
#include "platform/physics/penetration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/physics/box_frame.h"
#include "platform/physics/closest_points.h"

namespace deepreef::physics {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Below this distance two nearest points count as the same point and carry no direction.
constexpr float kCoincident = 1e-6f;

float LengthSquared(glm::vec3 v) {
    return glm::dot(v, v);
}

// A unit vector across both directions, or across the first, or up: the way to part two
// segments whose nearest points coincide.
glm::vec3 Across(glm::vec3 first, glm::vec3 second) {
    const glm::vec3 both = glm::cross(first, second);
    // The squared length is tested, so a cross product shorter than about 0.001 is refused, as for
    // parallel segments or ones without length. For (2,0,0) and (0,0,2) the product is (0,-4,0)
    // and the result points straight down.
    if (LengthSquared(both) > kCoincident) return glm::normalize(both);
    // Within about 26 degrees of vertical a product with up would shrink towards zero, so the x
    // axis replaces it. A first of zero length gives a zero product either way and ends at kUp.
    const glm::vec3 sideways = glm::cross(
        first, std::abs(first.y) < 0.9f * glm::length(first) ? kUp : glm::vec3(1.0f, 0.0f, 0.0f));
    if (LengthSquared(sideways) > kCoincident) return glm::normalize(sideways);
    return kUp;
}

// Round shapes whose nearest points are `queryPoint` and `solidPoint`, overlapping when closer
// than `reach`.
std::optional<Penetration> SeparateRound(glm::vec3 queryPoint, glm::vec3 solidPoint, float reach,
                                         glm::vec3 fallbackNormal) {
    const glm::vec3 delta = queryPoint - solidPoint;
    const float distanceSquared = LengthSquared(delta);
    if (distanceSquared >= reach * reach) return std::nullopt;
    const float distance = std::sqrt(distanceSquared);
    // Dividing by a distance near zero would give a meaningless or non-finite direction, so the
    // caller's fallback, which must be a unit vector, steps in.
    const glm::vec3 normal = distance > kCoincident ? delta / distance : fallbackNormal;
    return Penetration{normal, reach - distance};
}

// Nearest points between a query segment and the heightfield's surface.
struct SurfaceNearest {
    glm::vec3 onQuery{0.0f};
    glm::vec3 onSurface{0.0f};
    glm::vec3 triangleNormal = kUp;
    // Stays infinite when no triangle was visited, which callers test with isfinite.
    float distanceSquared = std::numeric_limits<float>::infinity();
};

// How far below the surface `point` is (0 when above or outside the grid).
float DepthBelowSurface(const Heightfield& field, glm::vec3 point) {
    const std::optional<float> surface = field.SurfaceY(point.x, point.z);
    return surface ? std::max(0.0f, *surface - point.y) : 0.0f;
}

// Nearest points between the segment a-b (a point when a == b) and the surface within `reach`.
SurfaceNearest NearestOnSurface(const Heightfield& field, glm::vec3 a, glm::vec3 b, float reach) {
    SurfaceNearest nearest;
    const Aabb area = Expanded({glm::min(a, b), glm::max(a, b)}, reach);
    field.VisitTrianglesNear(area, [&](const Triangle& triangle) {
        const ClosestPair pair = ClosestPointsSegmentTriangle(a, b, triangle);
        if (pair.distanceSquared < nearest.distanceSquared) {
            nearest = {pair.first, pair.second, triangle.Normal(), pair.distanceSquared};
        }
        return false;
    });
    return nearest;
}

std::optional<Penetration> Penetrate(const Sphere& query, const Sphere& solid) {
    return SeparateRound(query.center, solid.center, query.radius + solid.radius, kUp);
}

std::optional<Penetration> Penetrate(const Sphere& query, const Capsule& solid) {
    const glm::vec3 axisPoint = ClosestPointOnSegment(query.center, solid.a, solid.b);
    return SeparateRound(query.center, axisPoint, query.radius + solid.radius, kUp);
}

std::optional<Penetration> Penetrate(const Sphere& query, const Box& solid) {
    const BoxFrame frame(solid);
    const glm::vec3 local = frame.ToLocal(query.center);
    const glm::vec3 clamped = glm::clamp(local, -frame.half, frame.half);
    // Clamping leaves the point unchanged only when the centre is within the box or on its face;
    // the distance there would be zero and give no direction.
    if (clamped != local) {
        return SeparateRound(query.center, frame.ToWorld(clamped), query.radius, kUp);
    }
    // The centre is inside: leave through the nearest face.
    int exitAxis = 0;
    float exitSlack = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 3; ++k) {
        // Slack is the way left to the nearer face on this axis. With half extents (1,2,3), a
        // local centre of (0.8,0,0) and radius 0.5, the slacks are 0.2, 2 and 3, so the sphere
        // leaves along positive x by 0.7.
        const float slack = frame.half[k] - std::abs(local[k]);
        if (slack < exitSlack) {
            exitSlack = slack;
            exitAxis = k;
        }
    }
    const float side = local[exitAxis] >= 0.0f ? 1.0f : -1.0f;
    return Penetration{frame.axes[exitAxis] * side, query.radius + exitSlack};
}

std::optional<Penetration> Penetrate(const Sphere& query, const Heightfield& solid) {
    const float buried = DepthBelowSurface(solid, query.center);
    // The surface straight above a buried centre is `buried` units away, so the search must reach
    // that far even when the radius is smaller.
    const SurfaceNearest nearest =
        NearestOnSurface(solid, query.center, query.center, std::max(query.radius, buried));
    if (!std::isfinite(nearest.distanceSquared)) return std::nullopt;
    const float distance = std::sqrt(nearest.distanceSquared);
    if (buried > 0.0f) {
        // Below the surface the way out runs from the centre to the surface, the reverse of
        // SeparateRound, and the radius is added so the whole sphere clears it: a centre 0.2 under
        // level ground with radius 0.5 rises by 0.7.
        const glm::vec3 normal = distance > kCoincident
                                     ? (nearest.onSurface - query.center) / distance
                                     : nearest.triangleNormal;
        return Penetration{normal, distance + query.radius};
    }
    return SeparateRound(query.center, nearest.onSurface, query.radius, nearest.triangleNormal);
}

std::optional<Penetration> Penetrate(const Capsule& query, const Sphere& solid) {
    const glm::vec3 axisPoint = ClosestPointOnSegment(solid.center, query.a, query.b);
    return SeparateRound(axisPoint, solid.center, query.radius + solid.radius, kUp);
}

std::optional<Penetration> Penetrate(const Capsule& query, const Capsule& solid) {
    const ClosestPair pair = ClosestPointsSegmentSegment(query.a, query.b, solid.a, solid.b);
    return SeparateRound(pair.first, pair.second, query.radius + solid.radius,
                         Across(query.b - query.a, solid.b - solid.a));
}

std::optional<Penetration> Penetrate(const Capsule& query, const Box& solid) {
    const ClosestPair pair = ClosestPointsSegmentBox(query.a, query.b, solid);
    if (pair.distanceSquared > 0.0f) {
        return SeparateRound(pair.first, pair.second, query.radius, kUp);
    }
    // The segment runs through the box: carry the whole segment out past the cheapest face.
    const BoxFrame frame(solid);
    const glm::vec3 a = frame.ToLocal(query.a);
    const glm::vec3 b = frame.ToLocal(query.b);
    Penetration cheapest{kUp, std::numeric_limits<float>::infinity()};
    for (int k = 0; k < 3; ++k) {
        const float clearance = frame.half[k] + query.radius;
        // To leave on the positive side the lower end must reach clearance; on the negative side
        // the upper end must reach minus clearance. With half extent 1, radius 0.25 and ends at
        // -0.5 and 2, the costs are 1.75 and 3.25.
        const float outPositive = clearance - std::min(a[k], b[k]);
        const float outNegative = clearance + std::max(a[k], b[k]);
        if (outPositive < cheapest.depth) cheapest = {frame.axes[k], outPositive};
        if (outNegative < cheapest.depth) cheapest = {-frame.axes[k], outNegative};
    }
    return cheapest;
}

std::optional<Penetration> Penetrate(const Capsule& query, const Heightfield& solid) {
    const float buriedA = DepthBelowSurface(solid, query.a);
    const float buriedB = DepthBelowSurface(solid, query.b);
    const SurfaceNearest nearest =
        NearestOnSurface(solid, query.a, query.b, std::max({query.radius, buriedA, buriedB}));
    if (!std::isfinite(nearest.distanceSquared)) return std::nullopt;
    const float distance = std::sqrt(nearest.distanceSquared);
    if (distance > kCoincident) {
        // The segment is wholly on one side of the surface.
        if (solid.IsBelowSurface(nearest.onQuery)) {
            // As for a buried sphere, the direction runs towards the surface and the radius is
            // added to the distance.
            return Penetration{(nearest.onSurface - nearest.onQuery) / distance,
                               distance + query.radius};
        }
        return SeparateRound(nearest.onQuery, nearest.onSurface, query.radius, kUp);
    }
    // The segment pierces the surface: raise its deeper end out.
    if (buriedA > 0.0f || buriedB > 0.0f) {
        return Penetrate(Sphere{buriedA >= buriedB ? query.a : query.b, query.radius}, solid);
    }
    // Neither end is buried, as when a ridge meets the axis between two ends that stand clear; the
    // triangle that was met gives the direction.
    return Penetration{nearest.triangleNormal, query.radius};
}

template <class Query>
std::optional<Penetration> PenetrateShape(const Query& query, const Shape& solid) {
    // Overload resolution picks the pair, so a new alternative in Shape needs a Penetrate overload
    // for both query types before this compiles.
    return std::visit([&](const auto& shape) { return Penetrate(query, shape); }, solid);
}

}  // namespace

std::optional<Penetration> PenetrationOf(const Sphere& query, const Shape& solid) {
    return PenetrateShape(query, solid);
}

std::optional<Penetration> PenetrationOf(const Capsule& query, const Shape& solid) {
    return PenetrateShape(query, solid);
}

}  // namespace deepreef::physics
