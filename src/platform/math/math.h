// The game's math vocabulary on top of GLM: +y up, +z forward, +x right (a left-handed frame),
// angles in degrees. Euler angles rotate about z, then x, then y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace deepreef {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kBack{0, 0, -1};
inline const quat kIdentityRotation{1, 0, 0, 0};

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll), applied about z, then x, then y.
quat EulerToQuat(vec3 degrees);
// The Euler angles of a rotation in degrees, each in [0, 360).
vec3 QuatToEuler(quat q);

// The rotation that turns +z to `forward` with `up` as near to +y as possible. A zero forward
// gives the identity.
quat LookRotation(vec3 forward, vec3 up = kUp);

// Moves `current` towards `target` by at most `maxDistance`; never passes it.
vec3 MoveTowards(vec3 current, vec3 target, float maxDistance);

// Points closer than 1e-5 count as equal.
bool ApproximatelyEqual(vec3 a, vec3 b);

// Linear and spherical interpolation with t clamped to 0..1.
float LerpClamped(float a, float b, float t);
vec3 LerpClamped(vec3 a, vec3 b, float t);
quat SlerpClamped(quat a, quat b, float t);
quat LerpClamped(quat a, quat b, float t);  // blend, renormalised

// Signed shortest difference from `current` to `target`, in (-180, 180].
float DeltaAngle(float current, float target);

// Critically damped spring towards `target` along the shorter arc, covering most of the gap in
// about `smoothTime` seconds; updates `velocity`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace deepreef
