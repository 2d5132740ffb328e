/*
 * Decides whether two collision shapes touch or overlap. ShapesOverlap unpacks both variants and
 * OverlapPair picks the test written for that pair of kinds, swapping the arguments where needed.
 * Round shapes are reduced to a distance between points or segments compared with their radii, and
 * boxes are tested for a separating axis. Heightfields combine a test for points under the surface
 * with a test against nearby triangles. Distances are compared squared, which saves the square
 * root, and exact contact counts as overlap.
 */
#include "platform/physics/overlap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/box_frame.h"
#include "platform/physics/closest_points.h"

namespace deepreef::physics {
namespace {

// Cross products of nearly parallel unit axes carry no direction worth testing; the face axes
// already cover those cases.
constexpr float kParallelAxisLengthSquared = 1e-6f;

float LengthSquared(glm::vec3 v) {
    return glm::dot(v, v);
}

// Half the length of the box's shadow on `axis` (any length).
float ShadowRadius(const BoxFrame& box, glm::vec3 axis) {
    // The result grows with the length of the axis, as does the projected offset it is compared
    // with, so callers need not normalize.
    return box.half.x * std::abs(glm::dot(box.axes[0], axis)) +
           box.half.y * std::abs(glm::dot(box.axes[1], axis)) +
           box.half.z * std::abs(glm::dot(box.axes[2], axis));
}

std::array<glm::vec3, 8> Corners(const BoxFrame& box) {
    std::array<glm::vec3, 8> corners;
    // The three low bits of k choose the signs: k = 5 is binary 101 and gives (+1, -1, +1).
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 sign((k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f,
                             (k & 4) ? 1.0f : -1.0f);
        corners[k] = box.ToWorld(sign * box.half);
    }
    return corners;
}

bool Overlaps(const Sphere& a, const Sphere& b) {
    // Radii 1 and 2 with centres 3 apart give 9 <= 9, an overlap by contact.
    const float reach = a.radius + b.radius;
    return LengthSquared(a.center - b.center) <= reach * reach;
}

bool Overlaps(const Sphere& sphere, const Box& box) {
    return LengthSquared(ClosestPointInBox(sphere.center, box) - sphere.center) <=
           sphere.radius * sphere.radius;
}

bool Overlaps(const Sphere& sphere, const Capsule& capsule) {
    const float reach = sphere.radius + capsule.radius;
    const glm::vec3 nearest = ClosestPointOnSegment(sphere.center, capsule.a, capsule.b);
    return LengthSquared(nearest - sphere.center) <= reach * reach;
}

bool Overlaps(const Capsule& p, const Capsule& q) {
    // Two capsules touch when their core segments come within the sum of the radii, so the rounded
    // ends need no case of their own.
    const float reach = p.radius + q.radius;
    return ClosestPointsSegmentSegment(p.a, p.b, q.a, q.b).distanceSquared <= reach * reach;
}

bool Overlaps(const Capsule& capsule, const Box& box) {
    return ClosestPointsSegmentBox(capsule.a, capsule.b, box).distanceSquared <=
           capsule.radius * capsule.radius;
}

// Separating axes: the 3 face normals of each box and the 9 cross products of their edges.
bool Overlaps(const Box& a, const Box& b) {
    const BoxFrame fa(a);
    const BoxFrame fb(b);
    const glm::vec3 offset = fb.center - fa.center;
    const auto separates = [&](glm::vec3 axis) {
        // The comparison is strict so that boxes which just touch are not separated.
        return std::abs(glm::dot(offset, axis)) > ShadowRadius(fa, axis) + ShadowRadius(fb, axis);
    };
    for (int k = 0; k < 3; ++k) {
        if (separates(fa.axes[k]) || separates(fb.axes[k])) return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const glm::vec3 axis = glm::cross(fa.axes[i], fb.axes[j]);
            // A near-zero axis would compare little but rounding error and could report a gap that
            // is not there.
            if (LengthSquared(axis) > kParallelAxisLengthSquared && separates(axis)) return false;
        }
    }
    return true;
}

// Separating axes in the box's frame: its 3 face normals, the triangle's normal and the 9 cross
// products of box axes with triangle edges.
bool BoxOverlapsTriangle(const BoxFrame& box, const Triangle& triangle) {
    // In the box's own frame the box is centred on zero with its faces square to the axes, so its
    // shadow on an axis runs from -reach to +reach.
    const std::array<glm::vec3, 3> v = {box.ToLocal(triangle.a), box.ToLocal(triangle.b),
                                        box.ToLocal(triangle.c)};
    const std::array<glm::vec3, 3> edges = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    const auto separates = [&](glm::vec3 axis) {
        const float p0 = glm::dot(v[0], axis);
        const float p1 = glm::dot(v[1], axis);
        const float p2 = glm::dot(v[2], axis);
        // For half sizes (1, 2, 3) and the axis (0, 1, 0) the reach is 2; a triangle whose y
        // values are 2.5, 3 and 4 lies wholly beyond it and is separated.
        const float reach = glm::dot(box.half, glm::abs(axis));
        return std::min({p0, p1, p2}) > reach || std::max({p0, p1, p2}) < -reach;
    };
    for (int k = 0; k < 3; ++k) {
        glm::vec3 faceAxis(0.0f);
        faceAxis[k] = 1.0f;
        if (separates(faceAxis)) return false;
    }
    // A triangle without area gives a zero normal, which separates nothing, so the decision falls
    // to the other axes.
    if (separates(glm::cross(edges[0], edges[1]))) return false;
    for (const glm::vec3& edge : edges) {
        const float edgeLengthSquared = LengthSquared(edge);
        for (int k = 0; k < 3; ++k) {
            glm::vec3 faceAxis(0.0f);
            faceAxis[k] = 1.0f;
            const glm::vec3 axis = glm::cross(faceAxis, edge);
            // Edges are not unit vectors, so the limit grows with their squared length and keeps
            // standing for the same angle. An edge of length 10 raises it from 1e-6 to 1e-4.
            if (LengthSquared(axis) > kParallelAxisLengthSquared * edgeLengthSquared &&
                separates(axis)) {
                return false;
            }
        }
    }
    return true;
}

// Solid below the surface: a shape overlaps when it meets a surface triangle or, failing that,
// has a point under the surface (then all of it within the grid is under).
bool Overlaps(const Sphere& sphere, const Heightfield& field) {
    const glm::vec3 nearestInExtent = field.ClampToExtent(sphere.center);
    const float radiusSquared = sphere.radius * sphere.radius;
    // This catches a sphere so deep that it reaches no surface triangle. Clamping keeps y, so the
    // distance is purely horizontal: 0 over the grid, and beyond its edge the gap that the radius
    // has to bridge.
    if (field.IsBelowSurface(nearestInExtent) &&
        LengthSquared(nearestInExtent - sphere.center) <= radiusSquared) {
        return true;
    }
    return field.VisitTrianglesNear(BoundsOf(sphere), [&](const Triangle& triangle) {
        return LengthSquared(ClosestPointOnTriangle(sphere.center, triangle) - sphere.center) <=
               radiusSquared;
    });
}

bool Overlaps(const Capsule& capsule, const Heightfield& field) {
    const float radiusSquared = capsule.radius * capsule.radius;
    // Each end is treated like the centre of a sphere with the capsule's radius, which finds a
    // capsule buried below the triangles.
    for (const glm::vec3 end : {capsule.a, capsule.b}) {
        const glm::vec3 nearestInExtent = field.ClampToExtent(end);
        if (field.IsBelowSurface(nearestInExtent) &&
            LengthSquared(nearestInExtent - end) <= radiusSquared) {
            return true;
        }
    }
    return field.VisitTrianglesNear(BoundsOf(capsule), [&](const Triangle& triangle) {
        return ClosestPointsSegmentTriangle(capsule.a, capsule.b, triangle).distanceSquared <=
               radiusSquared;
    });
}

bool Overlaps(const Box& box, const Heightfield& field) {
    const BoxFrame frame(box);
    if (field.IsBelowSurface(box.center)) return true;
    for (const glm::vec3& corner : Corners(frame)) {
        if (field.IsBelowSurface(corner)) return true;
    }
    // Needed even when the centre and corners are all clear, since a ridge can poke into a face
    // between them.
    return field.VisitTrianglesNear(BoundsOf(box), [&](const Triangle& triangle) {
        return BoxOverlapsTriangle(frame, triangle);
    });
}

// Each unordered pair of shape kinds has one test; this finds it whichever way round.
template <class A, class B>
bool OverlapPair(const A& a, const B& b) {
    // The tests must be declared above this template: one added below it would not be found here,
    // and its pair would fall through to the last branch. That branch also takes two heightfields,
    // which therefore do not overlap.
    if constexpr (requires { Overlaps(a, b); }) {
        return Overlaps(a, b);
    } else if constexpr (requires { Overlaps(b, a); }) {
        return Overlaps(b, a);
    } else {
        return false;
    }
}

}  // namespace

bool ShapesOverlap(const Shape& a, const Shape& b) {
    return std::visit([](const auto& x, const auto& y) { return OverlapPair(x, y); }, a, b);
}

}  // namespace deepreef::physics
