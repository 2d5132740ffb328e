/*
 * Supplies the two stages of the glow program. The vertex stage places each instance by its three
 * model rows and passes on the world position, an unnormalised normal and the tinted colour. The
 * fragment stage scales that colour by one strength and writes it for additive blending, so a
 * strength of 0 leaves the picture unchanged. The uniform names have to match those GlowPass::Draw
 * sets.
 */
#include "platform/render/gl/glow_shaders.h"

namespace deepreef::gl::shaders {

// The attribute locations and instance rows are those of the world program (gl/mesh_cache.h).
const char* const kGlowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModelRow0;
layout(location = 4) in vec4 aModelRow1;
layout(location = 5) in vec4 aModelRow2;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    // Normals through the cofactors of the model's 3x3, so that a stretched column keeps its
    // sides' normals level.
    vec3 c0 = vec3(aModelRow0.x, aModelRow1.x, aModelRow2.x);
    vec3 c1 = vec3(aModelRow0.y, aModelRow1.y, aModelRow2.y);
    vec3 c2 = vec3(aModelRow0.z, aModelRow1.z, aModelRow2.z);
    vNormal = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The abs lets back faces glow like front ones, and makes the sign of a mirrored model's normal
// irrelevant. Squaring sharpens the falloff: a face 60 degrees off the view gives 0.5 * 0.5 =
// 0.25. With a near fade from 2 to 10, a distance of 6 gives one half.
const char* const kGlowFragment = R"(#version 300 es
precision highp float;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uThroughFog;
uniform float uNearFadeStart;
uniform float uNearFadeEnd;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec3 toEye = uEye - vWorld;
    float distance = length(toEye);
    float facing = abs(dot(normalize(vNormal), toEye / max(distance, 1e-4)));
    float strength = vColor.a * facing * facing;
    strength *= exp(-uFogDensity * uThroughFog * distance);
    strength *= smoothstep(uNearFadeStart, uNearFadeEnd, distance);
    // Added to the colour below; the framebuffer's alpha is left as it is.
    fragColor = vec4(vColor.rgb * strength, 0.0);
}
)";

}  // namespace deepreef::gl::shaders
