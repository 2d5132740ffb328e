/*
 * Finds the nearest points between points, segments, triangles and solid boxes. A segment against
 * a triangle or box is first tested for a crossing, which gives distance 0; otherwise the nearest
 * of a fixed set of endpoint and edge candidates wins. Box work is done in the box's own frame,
 * where clamping each coordinate gives the nearest point, and the results are turned back to world
 * space.
 */
#include "platform/physics/closest_points.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/box_frame.h"

namespace deepreef::physics {
namespace {

// Compared with squared lengths: a segment shorter than about 1e-6 counts as a point, which keeps
// its length out of a division.
constexpr float kDegenerateLengthSquared = 1e-12f;
constexpr float kParallelComponent = 1e-12f;

float LengthSquared(glm::vec3 v) {
    return glm::dot(v, v);
}

ClosestPair PointPair(glm::vec3 onFirst, glm::vec3 onSecond) {
    return {onFirst, onSecond, LengthSquared(onFirst - onSecond)};
}

const ClosestPair& Nearer(const ClosestPair& x, const ClosestPair& y) {
    return y.distanceSquared < x.distanceSquared ? y : x;
}

// Whether `point`, on the triangle's plane, lies inside it (edges included).
bool PlanePointInTriangle(glm::vec3 point, const Triangle& t, glm::vec3 normal) {
    // Each cross product points along the normal when the point is on the inner side of that edge,
    // so the normal must follow the same a, b, c winding.
    return glm::dot(glm::cross(t.b - t.a, point - t.a), normal) >= 0.0f &&
           glm::dot(glm::cross(t.c - t.b, point - t.b), normal) >= 0.0f &&
           glm::dot(glm::cross(t.a - t.c, point - t.c), normal) >= 0.0f;
}

// The first parameter s in [0, 1] at which local0 + s * delta is inside the box [-half, half];
// false when the segment misses the box.
bool ClipSegmentToBox(glm::vec3 local0, glm::vec3 delta, glm::vec3 half, float& enter) {
    float exit = 1.0f;
    enter = 0.0f;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(delta[k]) < kParallelComponent) {
            // A segment parallel to these two faces cannot cross them, so it starts between them
            // or misses the box. This also avoids dividing by almost zero.
            if (std::abs(local0[k]) > half[k]) return false;
            continue;
        }
        // Where the segment's line meets the two faces of this axis: from -3 with delta 4 and half
        // 1, near is 0.5 and far is 1. A start inside the box gives a near of 0 or less, so enter
        // stays 0.
        float near = (-half[k] - local0[k]) / delta[k];
        float far = (half[k] - local0[k]) / delta[k];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

glm::vec3 ClosestPointOnSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = LengthSquared(ab);
    if (lengthSquared < kDegenerateLengthSquared) return a;
    const float t = std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f);
    return a + ab * t;
}

// Walks the triangle's vertex, edge and face regions in turn (barycentric coordinates from dot
// products, so no normal is needed).
glm::vec3 ClosestPointOnTriangle(glm::vec3 point, const Triangle& t) {
    const glm::vec3 ab = t.b - t.a;
    const glm::vec3 ac = t.c - t.a;
    const glm::vec3 ap = point - t.a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return t.a;

    const glm::vec3 bp = point - t.b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return t.b;

    // Proportional to the barycentric weight of c: zero or less puts the point on the outer side
    // of ab. d1 - d3 is the squared length of ab, so the quotient is the position along it.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return t.a + ab * (d1 / (d1 - d3));

    const glm::vec3 cp = point - t.c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return t.c;

    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return t.a + ac * (d2 / (d2 - d6));

    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f) {
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }

    // Only the face region is left; dividing by the sum makes the three weights add up to 1.
    const float scale = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * scale) + ac * (vc * scale);
}

glm::vec3 ClosestPointInBox(glm::vec3 point, const Box& box) {
    const BoxFrame frame(box);
    // With half extents of 1, local (3, 0.5, -2) is clamped to (1, 0.5, -1).
    return frame.ToWorld(glm::clamp(frame.ToLocal(point), -frame.half, frame.half));
}

ClosestPair ClosestPointsSegmentSegment(glm::vec3 a0, glm::vec3 a1, glm::vec3 b0, glm::vec3 b1) {
    const glm::vec3 da = a1 - a0;
    const glm::vec3 db = b1 - b0;
    const glm::vec3 r = a0 - b0;
    const float lengthA = LengthSquared(da);
    const float lengthB = LengthSquared(db);
    const float f = glm::dot(db, r);
    float s = 0.0f;
    float t = 0.0f;
    if (lengthA < kDegenerateLengthSquared && lengthB < kDegenerateLengthSquared) {
        return PointPair(a0, b0);
    }
    if (lengthA < kDegenerateLengthSquared) {
        t = std::clamp(f / lengthB, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(da, r);
        if (lengthB < kDegenerateLengthSquared) {
            s = std::clamp(-c / lengthA, 0.0f, 1.0f);
        } else {
            // Minimise over both lines, then clamp one parameter and re-solve for the other.
            const float b = glm::dot(da, db);
            const float denominator = lengthA * lengthB - b * b;
            // The denominator is zero for parallel segments; s then starts at 0 and is solved
            // again if t has to be clamped.
            s = denominator > 0.0f ? std::clamp((b * f - c * lengthB) / denominator, 0.0f, 1.0f)
                                   : 0.0f;
            t = (b * s + f) / lengthB;
            // Clamping t moves the best s. For a from (0,0,0) to (4,0,0) and b from (3,1,0) to
            // (4,2,0), the lines meet at s = 0.5, t = -1; with t held at 0, s becomes 12 / 16 =
            // 0.75, which pairs (3,0,0) with (3,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / lengthA, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / lengthA, 0.0f, 1.0f);
            }
        }
    }
    return PointPair(a0 + da * s, b0 + db * t);
}

ClosestPair ClosestPointsSegmentTriangle(glm::vec3 a, glm::vec3 b, const Triangle& triangle) {
    const glm::vec3 normal = glm::cross(triangle.b - triangle.a, triangle.c - triangle.a);
    const float heightA = glm::dot(normal, a - triangle.a);
    const float heightB = glm::dot(normal, b - triangle.a);
    const bool crossesPlane = (heightA <= 0.0f) != (heightB <= 0.0f) || heightA == 0.0f;
    // Unequal heights keep the division from being by zero; a segment lying in the plane goes on
    // to the edge tests. Heights of 3 and -1 put the crossing 0.75 of the way from a to b.
    if (crossesPlane && heightA != heightB) {
        const glm::vec3 crossing = a + (b - a) * (heightA / (heightA - heightB));
        if (PlanePointInTriangle(crossing, triangle, normal)) return PointPair(crossing, crossing);
    }
    // Otherwise the nearest pair involves an endpoint or one of the triangle's edges.
    ClosestPair best = PointPair(a, ClosestPointOnTriangle(a, triangle));
    best = Nearer(best, PointPair(b, ClosestPointOnTriangle(b, triangle)));
    best = Nearer(best, ClosestPointsSegmentSegment(a, b, triangle.a, triangle.b));
    best = Nearer(best, ClosestPointsSegmentSegment(a, b, triangle.b, triangle.c));
    return Nearer(best, ClosestPointsSegmentSegment(a, b, triangle.c, triangle.a));
}

ClosestPair ClosestPointsSegmentBox(glm::vec3 a, glm::vec3 b, const Box& box) {
    const BoxFrame frame(box);
    const glm::vec3 localA = frame.ToLocal(a);
    const glm::vec3 localB = frame.ToLocal(b);
    const glm::vec3 half = frame.half;
    float enter = 0.0f;
    if (ClipSegmentToBox(localA, localB - localA, half, enter)) {
        const glm::vec3 inside = frame.ToWorld(localA + (localB - localA) * enter);
        return PointPair(inside, inside);
    }
    // Apart, the nearest pair joins an endpoint to the box or the segment to one of its 12 edges
    // (a face point nearest to the segment's interior can always slide to one of those).
    ClosestPair best = PointPair(localA, glm::clamp(localA, -half, half));
    best = Nearer(best, PointPair(localB, glm::clamp(localB, -half, half)));
    // Three directions times four sign pairs make the 12 edges: with along = 0, the edges run in x
    // at y = +/-half.y and z = +/-half.z.
    for (int along = 0; along < 3; ++along) {
        const int u = (along + 1) % 3;
        const int v = (along + 2) % 3;
        for (const float signU : {-1.0f, 1.0f}) {
            for (const float signV : {-1.0f, 1.0f}) {
                glm::vec3 edgeStart(0.0f);
                edgeStart[u] = signU * half[u];
                edgeStart[v] = signV * half[v];
                glm::vec3 edgeEnd = edgeStart;
                edgeStart[along] = -half[along];
                edgeEnd[along] = half[along];
                best =
                    Nearer(best, ClosestPointsSegmentSegment(localA, localB, edgeStart, edgeEnd));
            }
        }
    }
    // The frame only turns and shifts for a unit rotation, so the squared distance measured
    // locally also holds in the world.
    return {frame.ToWorld(best.first), frame.ToWorld(best.second), best.distanceSquared};
}

}  // namespace deepreef::physics
