/*
 * Converts between Euler angles, directions and quaternions, and moves or blends values towards a
 * target. Callers work in degrees; radians appear only around the GLM and trigonometric calls.
 * EulerToQuat and QuatToEuler must agree on the product order qy * qx * qz, or a round trip
 * changes the rotation. No state is kept here: the velocity of the damping functions belongs to
 * the caller, who passes the same variable each frame.
 */
#include "platform/math/math.h"

#include <algorithm>
#include <cmath>

namespace deepreef {
namespace {

constexpr float kEqualDistance = 1e-5f;

// fmod keeps the sign, so -30 needs 360 added to give 330. A tiny negative such as -1e-6 then
// rounds to 360 itself, which the last test turns into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

quat EulerToQuat(vec3 degrees) {
    const vec3 r = glm::radians(degrees);
    const quat qx = glm::angleAxis(r.x, kRight);
    const quat qy = glm::angleAxis(r.y, kUp);
    const quat qz = glm::angleAxis(r.z, kForward);
    return glm::normalize(qy * qx * qz);
}

vec3 QuatToEuler(quat q) {
    q = glm::normalize(q);
    // Inverse of qy * qx * qz: read the rotation matrix of that product.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; the z axis column is m[2], the y axis column is m[1].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y;
    float z;
    // Both atan2 calls below use terms scaled by the cosine of the pitch, which vanish near
    // straight up or down. From about 89.2 degrees on, yaw and roll turn about nearly the same
    // axis and cannot be told apart.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

quat LookRotation(vec3 forward, vec3 up) {
    const float len = glm::length(forward);
    if (len < 1e-12f) return kIdentityRotation;
    const vec3 f = forward / len;
    // The order of the operands matters: +y cross +z gives +x, the right axis of this frame.
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking along `up`: pitch straight up or down and keep +x as the right axis.
        r = glm::cross(f.y > 0 ? kBack : kForward, f);
    }
    r = glm::normalize(r);
    // Recomputed from the other two axes, so the matrix stays orthogonal even when `up` is not
    // perpendicular to `forward`.
    const vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

vec3 MoveTowards(vec3 current, vec3 target, float maxDistance) {
    const vec3 delta = target - current;
    const float dist = glm::length(delta);
    // The test for 0 prevents a division by zero when the points coincide and maxDistance is
    // negative.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

bool ApproximatelyEqual(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < kEqualDistance * kEqualDistance;
}

float LerpClamped(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

vec3 LerpClamped(vec3 a, vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

quat SlerpClamped(quat a, quat b, float t) {
    // glm::slerp takes the shorter way by itself; the linear blend below has to flip b for that.
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

quat LerpClamped(quat a, quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(a, b) < 0) b = -b;  // blend along the shorter way
    return glm::normalize(quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float current, float target) {
    float d = Wrap360(target - current);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when smoothTime is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x); for x of 0 or more it stays within 0..1, so a long frame does not make
    // the spring blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // From 0 to 10 at rest, with smoothTime 1 and dt 0.1: change is -10, temp -2 and decay about
    // 0.819, so velocity becomes about 3.28 and the result about 0.17.
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    // Restates the target next to `current`, so 350 to 10 damps towards 370. The result is not
    // wrapped back into 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, dt);
}

}  // namespace deepreef
