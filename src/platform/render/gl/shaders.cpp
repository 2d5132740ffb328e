/*
 * Holds the shader text for models, water, backgrounds and UI. The model and water vertex stages
 * place instances by three model rows. The world and water fragment texts have no version line of
 * their own and call helpers from kSceneCommon, so that text has to precede them when they are
 * compiled. The two background vertex stages read no attributes: they derive their corners from
 * gl_VertexID and sit at depth 1, where a strict less-than test against a depth buffer cleared to
 * 1 would reject them. Varying names have to agree between the stages of a program.
 */
#include "platform/render/gl/shaders.h"

namespace deepreef::gl::shaders {

// Fog, the fade of light with depth and the rim are worked out per vertex: they change little
// across a triangle, and a software rasteriser pays for every instruction on every pixel. The
// light itself stays per pixel, so that coarser builds of a model shade like the full one.
const char* const kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModelRow0;
layout(location = 4) in vec4 aModelRow1;
layout(location = 5) in vec4 aModelRow2;
layout(location = 6) in vec4 aTint;
layout(location = 7) in vec4 aRim;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uWaterLevel;
uniform int uUnderwater;
out vec4 vNormal;  // xyz: the normal, not normalised; w: the caustics' strength on an upward face
out vec4 vColor;   // rgb: the surface's colour, darkened by depth, times the fog's share; a: alpha
out vec3 vAdded;   // the fog's colour for the rest of the share, and the rim light over it
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    // The inverse transpose of the model's 3x3 up to a positive factor (its cofactors, from the
    // columns), so that normals stay square to stretched surfaces.
    vec3 c0 = vec3(aModelRow0.x, aModelRow1.x, aModelRow2.x);
    vec3 c1 = vec3(aModelRow0.y, aModelRow1.y, aModelRow2.y);
    vec3 c2 = vec3(aModelRow0.z, aModelRow1.z, aModelRow2.z);
    vec3 c12 = cross(c1, c2);
    vec3 n = c12 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
    n = dot(c0, c12) < 0.0 ? -n : n;
    vec4 color = aColor * aTint;
    float caustics = 0.0;
    if (uUnderwater == 1) {
        // Light fades with depth: exp(-0.03 depth) and exp(-0.04 depth) as powers of one exp.
        float fade = exp(-0.01 * max(uWaterLevel - world.y, 0.0));
        float fade3 = fade * fade * fade;
        color.rgb *= mix(0.5, 1.0, fade3);
        caustics = 0.55 * fade3 * fade;
    }
    vec3 toEye = uEye - world;
    float distance = length(toEye);
    // Brightest where the surface turns away from the camera: the model's outline.
    float edge = 1.0 - max(dot(normalize(n), toEye / max(distance, 1e-4)), 0.0);
    vNormal = vec4(n, caustics);
    // The rim is added over the fog and fades with the square root of its share, so that a
    // creature's outline still reads at a distance where its own colours have half gone. The
    // fog's mix is split here into a factor and a term, which leaves the pixel one multiply-add.
    float rootFog = exp(-0.5 * uFogDensity * distance);
    float share = rootFog * rootFog;
    vColor = vec4(color.rgb * share, color.a);
    vAdded = uFogColor * (1.0 - share) + aRim.rgb * (aRim.a * edge * rootFog);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Uses the world program's attribute locations, so the same vertex arrays and instance buffer
// serve both. The model's normal is not read, because the water fragments work from the ripples'
// slopes instead. The world position is not passed on either: FragmentWorld rebuilds it from
// gl_FragCoord.w, which is 1 / gl_Position.w, so the projection has to be a perspective one whose
// w is the distance along the view axis.
const char* const kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModelRow0;
layout(location = 4) in vec4 aModelRow1;
layout(location = 5) in vec4 aModelRow2;
layout(location = 6) in vec4 aTint;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModelRow0, local), dot(aModelRow1, local), dot(aModelRow2, local));
    vColor = aColor * aTint;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The fragment's world position comes from its pixel and its depth rather than from the vertex
// stage: one value fewer for the driver to pass along and set up per vertex and triangle.
const char* const kSceneCommon = R"(#version 300 es
precision highp float;
uniform vec3 uEye;
uniform vec3 uRayOrigin;
uniform vec3 uRayPerPixelX;
uniform vec3 uRayPerPixelY;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
uniform float uFogDensity;
uniform float uTime;
out vec4 fragColor;
// The ray through the pixel reaches one unit along the view axis; 1 / gl_FragCoord.w is the
// fragment's distance along that axis.
vec3 FragmentWorld() {
    vec3 ray = uRayOrigin + gl_FragCoord.x * uRayPerPixelX + gl_FragCoord.y * uRayPerPixelY;
    return uEye + ray / gl_FragCoord.w;
}
// The share of a surface's own colour the fog lets through.
float FogShare(vec3 world) {
    return exp(-uFogDensity * length(world - uEye));
}
// sin(x) to within 6 % of its swing, from two parabolas: a software rasteriser pays for every
// instruction of the driver's own sine on every pixel, several times over.
float Wave(float x) {
    float t = fract(x * 0.15915494 + 0.5) - 0.5;  // x / 2pi, into -0.5..0.5
    return t * (8.0 - 16.0 * abs(t));
}
// Bright ridges where two drifting wave patterns meet, as sunlight focused by the surface.
float Caustics(vec2 p, float t) {
    vec2 q = p * 0.35;
    float c = Wave(q.x * 3.1 + t * 1.3 + 1.5 * Wave(q.y * 2.3 + t * 0.7)) +
              Wave(q.y * 2.7 - t * 1.1 + 1.5 * Wave(q.x * 1.9 - t * 0.9));
    float ridge = clamp(1.0 - abs(0.5 * c), 0.0, 1.0);
    float ridge2 = ridge * ridge;  // the sixth power, multiplied out: cheaper than pow
    return ridge2 * ridge2 * ridge2;
}
// The ripples' slopes along x and z.
vec2 RippleSlopes(vec2 p, float t) {
    float dx = 0.06 * sin(p.x * 0.9 + t * 1.7) + 0.04 * sin(p.x * 2.3 + p.y * 1.1 - t * 2.1);
    float dz = 0.06 * sin(p.y * 0.8 - t * 1.4) + 0.04 * sin(p.y * 2.1 - p.x * 1.3 + t * 1.9);
    return vec2(dx, dz);
}
vec3 RippleNormal(vec2 p, float t) {
    vec2 slopes = RippleSlopes(p, t);
    return normalize(vec3(slopes.x, 1.0, slopes.y));
}
)";

// Light multiplies only vColor, which already holds the fog's share, while vAdded goes on top
// unlit. With a share of 0.25 the pixel is a quarter of the lit colour plus three quarters of the
// fog's colour, plus any rim. uLightDirection points the way the light travels, hence the minus
// sign. The ambient factor is 1.0 for a face turned up, 0.75 for a vertical one and 0.5 for one
// turned down. Above water vNormal.w is 0, which cancels the caustics. Interpolation shortens
// normals, so they are normalised again here.
const char* const kWorldFragment = R"(
in vec4 vNormal;
in vec4 vColor;
in vec3 vAdded;
void main() {
    vec3 n = normalize(vNormal.xyz);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 light = uAmbient * (0.75 + 0.25 * n.y) + uLightColor * diffuse;
    // Only faces turned up catch the caustics.
    light += uLightColor * (vNormal.w * max(n.y, 0.0) * Caustics(FragmentWorld().xz, uTime));
    fragColor = vec4(vColor.rgb * light + vAdded, vColor.a);
}
)";

// The fresnel term sets both reflection and opacity. Seen straight down on flat water, facing is
// 0, so 3 % of the sky is mixed in and alpha is 0.806; at a grazing angle facing is 1, giving pure
// sky and alpha 1. In between it rises late: facing 0.5 gives only about 0.06. The reflected sky
// runs from the fog's colour at the horizon to the full sky colour at r.y = 0.5, 30 degrees up.
// The sun's glint falls to about half 5 degrees off its direction, and is added before the fog so
// that it fades with distance.
const char* const kWaterFromAboveFragment = R"(
in vec4 vColor;
void main() {
    vec3 world = FragmentWorld();
    vec3 n = RippleNormal(world.xz, uTime);
    vec3 view = normalize(world - uEye);
    vec3 deep = vColor.rgb * (uAmbient + 0.5 * uLightColor);
    vec3 r = reflect(view, n);
    vec3 sky = mix(uFogColor, uSkyColor, clamp(r.y * 2.0, 0.0, 1.0));
    float facing = 1.0 - max(dot(-view, n), 0.0);
    float facing2 = facing * facing;  // the fifth power, multiplied out: cheaper than pow
    float fresnel = 0.03 + 0.97 * facing2 * facing2 * facing;
    float sun = pow(max(dot(r, -uLightDirection), 0.0), 180.0);
    vec3 color = mix(deep, sky, fresnel) + uLightColor * sun * 1.5;
    fragColor = vec4(mix(uFogColor, color, FogShare(world)), mix(0.8, 1.0, fresnel));
}
)";

// Looking up: the sky shows through a window overhead, the rest reflects the depths. Only the
// ripples' slopes across the view count here, and they are small: no need to normalise.
const char* const kWaterFromBelowFragment = R"(
in vec4 vColor;
void main() {
    vec3 world = FragmentWorld();
    vec2 slopes = RippleSlopes(world.xz, uTime);
    vec3 toSurface = world - uEye;
    float up = toSurface.y * inversesqrt(dot(toSurface, toSurface)) + 0.08 * (slopes.x + slopes.y);
    float window = smoothstep(0.62, 0.78, up);
    vec3 ceiling = uFogColor * 1.25 + vec3(0.04, 0.08, 0.08);
    vec3 sky = vec3(0.75, 0.95, 1.0) * uLightColor;
    vec3 color = mix(ceiling, sky, window) + uLightColor * 0.35 * Caustics(world.xz * 0.7, uTime);
    fragColor = vec4(mix(uFogColor, color, FogShare(world)), 0.92);
}
)";

// Above water: one triangle over the screen, shaded per pixel (the sun is a few pixels wide).
const char* const kSkyVertex = R"(#version 300 es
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

// vDirection arrives unnormalised on purpose: the difference between the far and near points
// changes linearly over the screen, so normalising per pixel gives each pixel's true ray. d.y is
// the sine of the elevation, and the sky reaches its full colour at 0.55, about 33 degrees up. The
// sun is a narrow disc inside a wide halo: 2 degrees off its centre the 900th power is still about
// 0.58, while the 10th power takes until about 20 degrees to fall that far. The step cuts both off
// below the horizon.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
in vec3 vDirection;
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDirection);
    vec3 c = mix(uFogColor, uSkyColor * 0.85, smoothstep(0.0, 0.55, d.y));
    c = mix(c, vec3(0.04, 0.22, 0.32), smoothstep(0.0, -0.25, d.y));
    float s = max(dot(d, -uLightDirection), 0.0);
    c += uLightColor * (3.0 * pow(s, 900.0) + 0.2 * pow(s, 10.0)) * step(0.0, d.y);
    fragColor = vec4(c, 1.0);
}
)";

// Below water: a grid of cells over the screen (uColumns x uRows, two triangles each, corners
// from gl_VertexID), coloured per corner. The depths change slowly across the view, and the
// shafts span several cells each, so the pixels only blend their corners' colours.
const char* const kDepthsVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform vec3 uFogColor;
uniform vec3 uLightColor;
uniform float uTime;
uniform int uColumns;
uniform int uRows;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    // The cell's corners (0,0) (1,0) (0,1), then (0,1) (1,0) (1,1), numbered x + 2y.
    const int kCorners[6] = int[6](0, 1, 2, 2, 1, 3);
    int k = kCorners[corner];
    ivec2 at = ivec2(cell % uColumns + (k & 1), cell / uColumns + (k >> 1));
    vec2 p = vec2(at) / vec2(uColumns, uRows) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec3 d = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 depths = uFogColor * 0.35;
    vec3 glow = uFogColor * 1.5 + vec3(0.04, 0.09, 0.09);
    vec3 c = mix(depths, uFogColor, smoothstep(-0.8, 0.1, d.y));
    c = mix(c, glow, smoothstep(0.15, 0.95, d.y));
    // Shafts of light fanning down from the surface, drifting slowly.
    float a = atan(d.x, d.z);
    float s = 0.5 + 0.5 * sin(a * 13.0 + uTime * 0.35) * sin(a * 7.0 - uTime * 0.23 + 1.7);
    vColor = c + uLightColor * vec3(0.45, 0.7, 0.65) * (0.35 * s * s * s * smoothstep(-0.15, 0.7, d.y));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The grid's corners already carry the finished colour, so this stage only writes it out, opaque.
// Medium precision is possible because it shares no uniform with the vertex stage; a shared one
// would need the same precision in both.
const char* const kDepthsFragment = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Positions are in the units of uScreen, with the origin at the top left and y downwards, so y is
// flipped for clip space. On a screen of 800 x 600, (0, 0) becomes (-1, 1), (400, 150) becomes (0,
// 0.5) and (800, 600) becomes (1, -1). uScreen must not be zero in either direction. Location 1
// holds texture coordinates here, not a normal, so the model vertex arrays do not fit this
// program.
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

// Multiplies all four channels: a white vertex colour shows the atlas as it is, and a vertex alpha
// of 0.5 halves the texel's alpha. The colour is not multiplied by alpha here, which the blend
// function has to allow for.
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
