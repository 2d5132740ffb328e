#include "platform/render/gl/shaders.h"

namespace deepreef::gl::shaders {

const char* const kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
layout(location = 10) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vColor = aColor * aTint;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSceneCommon = R"(#version 300 es
precision highp float;
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform float uFogDensity;
uniform float uTime;
uniform float uWaterLevel;
uniform int uUnderwater;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
vec3 ApplyFog(vec3 color) {
    float f = exp(-uFogDensity * length(vWorld - uEye));
    return mix(uFogColor, color, f);
}
// Bright ridges where two drifting wave patterns meet, as sunlight focused by the surface.
float Caustics(vec2 p, float t) {
    vec2 q = p * 0.35;
    float c = sin(q.x * 3.1 + t * 1.3 + 1.5 * sin(q.y * 2.3 + t * 0.7)) +
              sin(q.y * 2.7 - t * 1.1 + 1.5 * sin(q.x * 1.9 - t * 0.9));
    return pow(clamp(1.0 - abs(0.5 * c), 0.0, 1.0), 6.0);
}
vec3 RippleNormal(vec2 p, float t) {
    float dx = 0.06 * sin(p.x * 0.9 + t * 1.7) + 0.04 * sin(p.x * 2.3 + p.y * 1.1 - t * 2.1);
    float dz = 0.06 * sin(p.y * 0.8 - t * 1.4) + 0.04 * sin(p.y * 2.1 - p.x * 1.3 + t * 1.9);
    return normalize(vec3(dx, 1.0, dz));
}
)";

const char* const kWorldFragment = R"(
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uLightColor * diffuse;
    if (uUnderwater == 1) {
        float depth = max(uWaterLevel - vWorld.y, 0.0);
        light += uLightColor * (0.55 * Caustics(vWorld.xz, uTime) * max(n.y, 0.0) * exp(-0.04 * depth));
        light *= mix(0.5, 1.0, exp(-0.03 * depth));
    }
    fragColor = vec4(ApplyFog(vColor.rgb * light), vColor.a);
}
)";

const char* const kWaterFragment = R"(
void main() {
    vec3 n = RippleNormal(vWorld.xz, uTime);
    vec3 view = normalize(vWorld - uEye);
    vec3 color;
    float alpha;
    if (uEye.y >= vWorld.y) {
        vec3 deep = vColor.rgb * (uAmbient + 0.5 * uLightColor);
        vec3 r = reflect(view, n);
        vec3 sky = mix(uFogColor, uSkyColor, clamp(r.y * 2.0, 0.0, 1.0));
        float fresnel = 0.03 + 0.97 * pow(1.0 - max(dot(-view, n), 0.0), 5.0);
        float sun = pow(max(dot(r, -uLightDirection), 0.0), 180.0);
        color = mix(deep, sky, fresnel) + uLightColor * sun * 1.5;
        alpha = mix(0.8, 1.0, fresnel);
    } else {
        // Looking up: the sky shows through a window overhead, the rest reflects the depths.
        float up = dot(view, vec3(0.0, 1.0, 0.0)) + 0.08 * (n.x + n.z);
        float window = smoothstep(0.62, 0.78, up);
        vec3 ceiling = uFogColor * 1.25 + vec3(0.04, 0.08, 0.08);
        vec3 sky = vec3(0.75, 0.95, 1.0) * uLightColor;
        color = mix(ceiling, sky, window) + uLightColor * 0.35 * Caustics(vWorld.xz * 0.7, uTime);
        alpha = 0.92;
    }
    fragColor = vec4(ApplyFog(color), alpha);
}
)";

const char* const kBackdropVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kBackdropFragment = R"(#version 300 es
precision highp float;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uTime;
uniform int uUnderwater;
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c;
    if (uUnderwater == 1) {
        vec3 depths = uFogColor * 0.35;
        vec3 glow = uFogColor * 1.5 + vec3(0.04, 0.09, 0.09);
        c = mix(depths, uFogColor, smoothstep(-0.8, 0.1, d.y));
        c = mix(c, glow, smoothstep(0.15, 0.95, d.y));
        // Shafts of light fanning down from the surface, drifting slowly.
        float a = atan(d.x, d.z);
        float s = 0.5 + 0.5 * sin(a * 13.0 + uTime * 0.35) * sin(a * 7.0 - uTime * 0.23 + 1.7);
        c += uLightColor * vec3(0.45, 0.7, 0.65) * (0.35 * pow(s, 3.0) * smoothstep(-0.15, 0.7, d.y));
    } else {
        vec3 horizon = uFogColor;
        c = mix(horizon, uSkyColor * 0.85, smoothstep(0.0, 0.55, d.y));
        c = mix(c, vec3(0.04, 0.22, 0.32), smoothstep(0.0, -0.25, d.y));
        float s = max(dot(d, -uLightDirection), 0.0);
        c += uLightColor * (3.0 * pow(s, 900.0) + 0.2 * pow(s, 10.0)) * step(0.0, d.y);
    }
    fragColor = vec4(c, 1.0);
}
)";

const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace deepreef::gl::shaders
