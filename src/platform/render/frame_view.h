// The numbers one frame is drawn with, taken from the active camera and light: the matrices, the
// light, the fog and the water. Without a light the scene is lit by a default sun.
#pragma once

#include <array>

#include "platform/math/math.h"

namespace deepreef {

class Camera;
class Light;

struct FrameView {
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    vec3 eye{0};
    vec3 lightDirection{0, -1, 0};  // the way the light travels, unit length
    vec3 lightColor{1};             // colour times intensity
    vec3 ambient{0.35f};
    vec3 clearColor{0};
    vec3 fogColor{0};
    float fogDensity = 0;  // 0 when fog is off
    bool underwater = false;
    bool seaSurface = false;
    float waterLevel = 0;
    float farClip = 1000;
    float time = 0;    // seconds, for moving water
    vec2 viewport{1};  // the framebuffer's size in pixels
    // Pixels one world unit spans at a distance of one unit: a ball of radius r at distance d
    // shows about r * pixelsPerUnit / d pixels in radius.
    float pixelsPerUnit = 1;
};

// `viewport` is the framebuffer's size in pixels.
FrameView MakeFrameView(const Camera& camera, const Light* light, vec2 viewport, float time);

// How much a ball of `radius` whose centre is `distance` from the eye shows: its radius on
// screen in pixels, times the share of its own colour the fog lets through at its nearest point.
// Any change to its look shows that much, so the level of detail is chosen by it.
float VisibleScreenRadius(const FrameView& view, float radius, float distance);

// The six planes (inward normals, xyz, and offset w) of a view-projection matrix's frustum.
std::array<vec4, 6> FrustumPlanes(const glm::mat4& viewProjection);
// Whether a sphere touches the frustum.
bool SphereInFrustum(const std::array<vec4, 6>& planes, vec3 centre, float radius);

}  // namespace deepreef
