/*
 * Gathers one frame's camera, light and water values into a FrameView, and holds the visibility
 * arithmetic based on them. FrustumPlanes takes the combined matrix and SphereInFrustum tests
 * against its planes; VisibleScreenRadius uses the pixel scale and fog density stored in the view.
 */
#include "platform/render/frame_view.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"

namespace deepreef {
namespace {

vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

}  // namespace

FrameView MakeFrameView(const Camera& camera, const Light* light, vec2 viewport, float time) {
    FrameView v;
    v.view = camera.View();
    v.projection = camera.Projection(viewport.x / viewport.y);
    v.viewport = viewport;
    // With a 60 degree field of view and 720 rows this is 0.5 * 720 * 1.732, about 624 pixels.
    v.pixelsPerUnit = 0.5f * viewport.y * v.projection[1][1];
    v.viewProjection = v.projection * v.view;
    v.eye = camera.transform().position();
    if (light != nullptr) {
        v.lightDirection = glm::normalize(light->transform().forward());
        v.lightColor = Rgb(light->color) * light->intensity;
        v.ambient = Rgb(light->ambient);
    } else {
        // Only the direction is set here; colour and ambient keep the struct's defaults.
        v.lightDirection = glm::normalize(vec3(0.3f, -1.0f, 0.4f));
    }
    v.clearColor = Rgb(camera.clearColor);
    v.fogColor = Rgb(camera.fogColor);
    v.fogDensity = camera.fogEnabled ? std::max(camera.fogDensity, 0.0f) : 0.0f;
    v.underwater = camera.underwater;
    v.seaSurface = camera.seaSurface;
    v.waterLevel = camera.waterLevel;
    v.farClip = camera.farClip;
    v.time = time;
    return v;
}

float VisibleScreenRadius(const FrameView& view, float radius, float distance) {
    const float onScreen = radius * view.pixelsPerUnit / std::max(distance, 1e-3f);
    // The clamp means no fog once the eye is inside the ball.
    return onScreen * std::exp(-view.fogDensity * std::max(distance - radius, 0.0f));
}

std::array<vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm indexes by column first, so a row is gathered across the four columns. Each plane
    // restates a clip condition: row3 + row0 >= 0 is x >= -w.
    const vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<vec4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                  row3 - row1, row3 + row2, row3 - row2};
    // Dividing by the normal's length makes plane results world distances, which SphereInFrustum
    // compares with the radius.
    for (vec4& p : planes) p /= glm::length(vec3(p));
    return planes;
}

bool SphereInFrustum(const std::array<vec4, 6>& planes, vec3 centre, float radius) {
    for (const vec4& p : planes) {
        // Rejects only a sphere wholly behind one plane; one just outside a corner may pass.
        if (glm::dot(vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace deepreef
