/*
 * Computes world bounds for the collision shapes, moves them by an offset and checks whether their
 * values are usable. Each operation has one overload per shape type, plus one taking the variant
 * that visits it and forwards to the matching overload. The checks return the first problem found
 * as a string literal, or an empty view when there is none, and they leave the shape unchanged.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/box_frame.h"

namespace deepreef::physics {
namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Aabb BoundsOf(const Sphere& sphere) {
    return {sphere.center - glm::vec3(sphere.radius), sphere.center + glm::vec3(sphere.radius)};
}

// std::abs rather than glm::abs, which branches on every sign: a turning box's axes make those
// branches unpredictable, and this runs for every moving box at every step.
Aabb BoundsOf(const Box& box) {
    const BoxFrame frame(box);
    // The reach along world axis k adds up what each box axis contributes to it. A box with half
    // extents of 1 turned 45 degrees about y reaches 0.707 + 0.707, about 1.414, along x.
    const auto reachAlong = [&](int k) {
        return std::abs(frame.axes[0][k]) * frame.half.x +
               std::abs(frame.axes[1][k]) * frame.half.y +
               std::abs(frame.axes[2][k]) * frame.half.z;
    };
    const glm::vec3 reach(reachAlong(0), reachAlong(1), reachAlong(2));
    return {box.center - reach, box.center + reach};
}

Aabb BoundsOf(const Capsule& capsule) {
    const glm::vec3 r(capsule.radius);
    return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Aabb BoundsOf(const Heightfield& field) {
    // Without samples max_element would return the end iterator, which must not be dereferenced,
    // so the bounds shrink to the origin point.
    if (field.heights.empty()) return {field.origin, field.origin};
    const float high = *std::max_element(field.heights.begin(), field.heights.end());
    // There is one cell fewer than there are samples: 5 columns with cellX 2 span 8 units.
    const glm::vec3 extent((field.columns - 1) * field.cellX, 0.0f, (field.rows - 1) * field.cellZ);
    return {glm::vec3(field.origin.x, -std::numeric_limits<float>::infinity(), field.origin.z),
            field.origin + extent + glm::vec3(0.0f, high, 0.0f)};
}

Aabb BoundsOf(const Shape& shape) {
    return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

void Translate(Sphere& sphere, glm::vec3 offset) {
    sphere.center += offset;
}

void Translate(Box& box, glm::vec3 offset) {
    box.center += offset;
}

void Translate(Capsule& capsule, glm::vec3 offset) {
    capsule.a += offset;
    capsule.b += offset;
}

void Translate(Heightfield& heightfield, glm::vec3 offset) {
    // Heights are relative to the origin, so moving it carries the whole surface along and no
    // sample changes.
    heightfield.origin += offset;
}

void Translate(Shape& shape, glm::vec3 offset) {
    std::visit([offset](auto& s) { Translate(s, offset); }, shape);
}

std::string_view ShapeProblem(const Sphere& sphere) {
    if (!Finite(sphere.center) || !std::isfinite(sphere.radius)) return "non-finite sphere";
    // A radius of exactly 0 is accepted.
    if (sphere.radius < 0.0f) return "sphere with a negative radius";
    return {};
}

std::string_view ShapeProblem(const Box& box) {
    const glm::quat& q = box.rotation;
    // A NaN or infinite component makes the length non-finite, so one test covers all four. The
    // tolerance further down lets a length of 1.0005 pass and turns away 1.002.
    const float rotationLength = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (!Finite(box.center) || !Finite(box.halfExtents) || !std::isfinite(rotationLength)) {
        return "non-finite box";
    }
    if (std::abs(rotationLength - 1.0f) > 1e-3f) return "box rotation that is not unit length";
    if (box.halfExtents.x < 0.0f || box.halfExtents.y < 0.0f || box.halfExtents.z < 0.0f) {
        return "box with a negative half extent";
    }
    return {};
}

std::string_view ShapeProblem(const Capsule& capsule) {
    if (!Finite(capsule.a) || !Finite(capsule.b) || !std::isfinite(capsule.radius)) {
        return "non-finite capsule";
    }
    if (capsule.radius < 0.0f) return "capsule with a negative radius";
    return {};
}

std::string_view ShapeProblem(const Heightfield& field) {
    if (field.columns < 2 || field.rows < 2) return "heightfield smaller than 2 x 2 samples";
    // The dimensions are known to be positive here, and the cast comes before the multiplication
    // so that the product is computed in size_t rather than int.
    if (field.heights.size() != static_cast<std::size_t>(field.columns) * field.rows) {
        return "heightfield whose sample count is not columns x rows";
    }
    // Written as negated comparisons so that a NaN cell size fails as well.
    if (!(field.cellX > 0.0f) || !(field.cellZ > 0.0f) || !std::isfinite(field.cellX) ||
        !std::isfinite(field.cellZ)) {
        return "heightfield with a cell size that is not positive";
    }
    const bool finiteHeights = std::all_of(field.heights.begin(), field.heights.end(),
                                           [](float h) { return std::isfinite(h); });
    if (!Finite(field.origin) || !finiteHeights) return "non-finite heightfield";
    return {};
}

std::string_view ShapeProblem(const Shape& shape) {
    return std::visit([](const auto& s) { return ShapeProblem(s); }, shape);
}

}  // namespace deepreef::physics
