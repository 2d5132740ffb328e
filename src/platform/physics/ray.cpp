/*
 * Finds where a ray first enters a sphere, box, capsule or heightfield, and clips rays to
 * axis-aligned boxes. RaycastShape picks the Cast overload for the type the variant holds, and the
 * overload returns the entry distance and surface normal, or nothing. The capsule reuses the
 * sphere test for its ends; the heightfield clips the ray to its grid with ClipRayToAabb, then
 * steps from cell to cell testing triangles. Directions must be unit length, since the ray
 * parameter is returned as the distance.
 */
#include "platform/physics/ray.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/physics/box_frame.h"
#include "platform/physics/closest_points.h"
#include "platform/physics/grid_walk.h"

namespace deepreef::physics {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Directions closer than this to a slab's plane count as parallel to it.
constexpr float kParallelComponent = 1e-12f;
// Slack on triangle edges so that rays along a shared edge hit one of its triangles.
constexpr float kEdgeSlack = 1e-6f;

float LengthSquared(glm::vec3 v) {
    return glm::dot(v, v);
}

// An empty side loses to the other one, and on equal distances x wins.
std::optional<ShapeHit> Nearer(std::optional<ShapeHit> x, std::optional<ShapeHit> y) {
    if (!x) return y;
    if (!y) return x;
    return y->distance < x->distance ? y : x;
}

std::optional<ShapeHit> Cast(const Ray& ray, const Sphere& sphere, float maxDistance) {
    const glm::vec3 m = ray.origin - sphere.center;
    const float b = glm::dot(m, ray.direction);
    const float c = LengthSquared(m) - sphere.radius * sphere.radius;
    // The origin is outside and the ray heads away from the centre, so no entry lies ahead.
    if (c > 0.0f && b > 0.0f) return std::nullopt;
    // With a unit direction the quadratic is t*t + 2*b*t + c = 0. From (0, 0, -5) along +z at a
    // sphere of radius 1 around (0, 0, 0), b is -5 and c is 24, so the discriminant is 1 and t is
    // 4.
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(discriminant);
    // From inside the sphere c is negative, so the root exceeds |b| and t comes out negative: a
    // miss.
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    const glm::vec3 point = ray.origin + ray.direction * t;
    const glm::vec3 outward = point - sphere.center;
    const float outwardLength = glm::length(outward);
    // The fallback covers a hit point that coincides with the centre, as a zero radius can give,
    // where there is nothing to normalise.
    return ShapeHit{t, outwardLength > 0.0f ? outward / outwardLength : -ray.direction};
}

// Slabs in the box's frame; the last slab entered names the face hit.
std::optional<ShapeHit> Cast(const Ray& ray, const Box& box, float maxDistance) {
    const BoxFrame frame(box);
    const glm::vec3 origin = frame.ToLocal(ray.origin);
    const glm::vec3 direction = frame.DirectionToLocal(ray.direction);
    float enter = -kInfinity;
    float exit = kInfinity;
    glm::vec3 normal(0.0f);
    for (int k = 0; k < 3; ++k) {
        // A parallel ray is inside or outside this slab for its whole length, so the slab either
        // rules out a hit or leaves the interval alone.
        if (std::abs(direction[k]) < kParallelComponent) {
            if (std::abs(origin[k]) > frame.half[k]) return std::nullopt;
            continue;
        }
        const float toNegative = (-frame.half[k] - origin[k]) / direction[k];
        const float toPositive = (frame.half[k] - origin[k]) / direction[k];
        const float near = std::min(toNegative, toPositive);
        // The ray is in the box only once it is in all three slabs, so the latest entry counts.
        // With half extent 1, local x origin -5 and local direction +x, enter becomes 4 and the
        // normal is the negated x axis of the box.
        if (near > enter) {
            enter = near;
            normal = frame.axes[k] * (direction[k] > 0.0f ? -1.0f : 1.0f);
        }
        exit = std::min(exit, std::max(toNegative, toPositive));
        if (enter > exit) return std::nullopt;
    }
    // A negative enter means the origin is inside the box or the box lies behind it; both are
    // misses.
    if (enter < 0.0f || enter > maxDistance) return std::nullopt;
    return ShapeHit{enter, normal};
}

// The round side of the capsule, then its end caps.
std::optional<ShapeHit> Cast(const Ray& ray, const Capsule& capsule, float maxDistance) {
    const float r = capsule.radius;
    const glm::vec3 nearestOnAxis = ClosestPointOnSegment(ray.origin, capsule.a, capsule.b);
    // Without this test a ray starting in the straight part could report its entry into an end
    // sphere, which is not a surface of the capsule.
    if (r <= 0.0f || LengthSquared(ray.origin - nearestOnAxis) < r * r) return std::nullopt;
    std::optional<ShapeHit> best = Nearer(Cast(ray, Sphere{capsule.a, r}, maxDistance),
                                          Cast(ray, Sphere{capsule.b, r}, maxDistance));
    const glm::vec3 axis = capsule.b - capsule.a;
    const float length = glm::length(axis);
    // Both ends coincide, so the capsule is a sphere and the caps have already answered.
    if (length <= 0.0f) return best;
    const glm::vec3 u = axis / length;
    const glm::vec3 m = ray.origin - capsule.a;
    const glm::vec3 mAcross = m - u * glm::dot(m, u);
    const glm::vec3 dAcross = ray.direction - u * glm::dot(ray.direction, u);
    const float a = LengthSquared(dAcross);
    const float halfB = glm::dot(mAcross, dAcross);
    const float c = LengthSquared(mAcross) - r * r;
    const float discriminant = halfB * halfB - a * c;
    // When a is 0 the ray runs along the axis and can only meet the caps; a negative discriminant
    // misses even the endless cylinder.
    if (a <= 0.0f || discriminant < 0.0f) return best;
    const float t = (-halfB - std::sqrt(discriminant)) / a;
    const float along = glm::dot(m, u) + t * glm::dot(ray.direction, u);
    // An entry beyond either end lies on the endless cylinder but not on the capsule, so only the
    // caps count there.
    if (t < 0.0f || t > maxDistance || along < 0.0f || along > length) return best;
    // The offset from the axis has length r at the hit, so dividing by r makes it a unit normal.
    return Nearer(best, ShapeHit{t, (mAcross + dAcross * t) / r});
}

// Front faces only: a ray from under the seabed passes out through it.
std::optional<float> CastFrontFace(const Ray& ray, const Triangle& triangle, float maxDistance) {
    const glm::vec3 e1 = triangle.b - triangle.a;
    const glm::vec3 e2 = triangle.c - triangle.a;
    const glm::vec3 p = glm::cross(ray.direction, e2);
    const float determinant = glm::dot(e1, p);
    // The determinant is positive when the ray runs against Normal(). Back faces and parallel rays
    // drop out, and the negated comparison rejects NaN too.
    if (!(determinant > 0.0f)) return std::nullopt;
    const glm::vec3 s = ray.origin - triangle.a;
    const float u = glm::dot(s, p) / determinant;
    if (u < -kEdgeSlack || u > 1.0f + kEdgeSlack) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) / determinant;
    if (v < -kEdgeSlack || u + v > 1.0f + kEdgeSlack) return std::nullopt;
    const float t = glm::dot(e2, q) / determinant;
    if (t < 0.0f || t > maxDistance) return std::nullopt;
    return t;
}

// Walks the cells under the ray in order; the first cell with a hit holds the nearest one.
std::optional<ShapeHit> Cast(const Ray& ray, const Heightfield& field, float maxDistance) {
    const int cellsX = field.columns - 1;
    const int cellsZ = field.rows - 1;
    const Aabb columns{glm::vec3(field.origin.x, -kInfinity, field.origin.z),
                       glm::vec3(field.origin.x + cellsX * field.cellX, kInfinity,
                                 field.origin.z + cellsZ * field.cellZ)};
    float distance = 0.0f;
    float exit = 0.0f;
    if (!ClipRayToAabb(ray, columns, maxDistance, distance, exit)) return std::nullopt;
    const glm::vec3 start = ray.origin + ray.direction * distance;
    const auto startCell = [](float offset, float cellSize, int cells) {
        // The clamp keeps an entry on the far border in the last cell: with 4 cells of size 2, an
        // offset of 8 gives 4 and becomes 3.
        return static_cast<int>(std::clamp(std::floor(offset / cellSize), 0.0f, cells - 1.0f));
    };
    WalkAxis x = StartWalkAxis(ray.origin.x, ray.direction.x, field.origin.x, field.cellX,
                               startCell(start.x - field.origin.x, field.cellX, cellsX), distance);
    WalkAxis z = StartWalkAxis(ray.origin.z, ray.direction.z, field.origin.z, field.cellZ,
                               startCell(start.z - field.origin.z, field.cellZ, cellsZ), distance);
    while (true) {
        const float cellExit = std::min({x.nextCrossing, z.nextCrossing, exit});
        const auto [low, high] = field.CellHeightRange(x.cell, z.cell);
        const float yIn = ray.origin.y + ray.direction.y * distance;
        const float yOut = ray.origin.y + ray.direction.y * cellExit;
        // The triangles are tested only if the ray's height span over this cell overlaps the
        // cell's own range.
        if (std::min(yIn, yOut) <= high && std::max(yIn, yOut) >= low) {
            std::optional<ShapeHit> hit;
            for (const Triangle& triangle : field.CellTriangles(x.cell, z.cell)) {
                // Passing the best distance so far as the limit keeps a farther triangle from
                // replacing a nearer hit.
                const float within = hit ? hit->distance : maxDistance;
                if (const std::optional<float> t = CastFrontFace(ray, triangle, within)) {
                    hit = ShapeHit{*t, triangle.Normal()};
                }
            }
            if (hit) return hit;
        }
        if (cellExit >= exit) return std::nullopt;
        // On a tie x steps first and z follows on the next turn, after a visit of zero length to
        // the cell between.
        WalkAxis& crossing = x.nextCrossing <= z.nextCrossing ? x : z;
        const int limit = &crossing == &x ? cellsX : cellsZ;
        crossing.cell += crossing.step;
        if (crossing.cell < 0 || crossing.cell >= limit) return std::nullopt;
        distance = crossing.nextCrossing;
        crossing.nextCrossing += crossing.crossingInterval;
    }
}

}  // namespace

std::optional<ShapeHit> RaycastShape(const Ray& ray, const Shape& shape, float maxDistance) {
    return std::visit([&](const auto& s) { return Cast(ray, s, maxDistance); }, shape);
}

// Starting from [0, maxDistance] makes enter 0 for an origin inside the box. For a box from 2 to 4
// on x, a ray from x = 0 along +x with maxDistance 3 gives [2, 3]. Both outputs are written even
// when the result is false.
bool ClipRayToAabb(const Ray& ray, const Aabb& box, float maxDistance, float& enter, float& exit) {
    enter = 0.0f;
    exit = maxDistance;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(ray.direction[k]) < kParallelComponent) {
            if (ray.origin[k] < box.min[k] || ray.origin[k] > box.max[k]) return false;
            continue;
        }
        const float toMin = (box.min[k] - ray.origin[k]) / ray.direction[k];
        const float toMax = (box.max[k] - ray.origin[k]) / ray.direction[k];
        enter = std::max(enter, std::min(toMin, toMax));
        exit = std::min(exit, std::max(toMin, toMax));
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace deepreef::physics
