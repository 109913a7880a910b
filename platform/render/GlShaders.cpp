/*
 * Holds the GLSL text for drawing meshes, the sky, full-screen passes and the 2D overlay. The mesh
 * vertex stage feeds the lit, unlit and drop fragment stages, and the full-screen triangle feeds
 * the post, copy, mask and screen drop stages; the varyings of each pair have to agree in name and
 * type. Lit colour runs through light, highlight roll-off, fog and grade in that order. The stages
 * that call graded, filmic or spotLight do not define them, so the helper strings must come first.
 * Grading belongs either in the surfaces or in the post pass, as doing both would apply it twice.
 */
#include "platform/render/GlShaders.h"

namespace bh::glsl {

// Slots 3 to 6 are the four columns of the model matrix and, like slot 7, advance per instance as
// GlResources::bindMesh sets them up. aFlags.yzw has to carry 1 / scale squared per axis: with a
// scale of 2 on x, the normal's x is multiplied by 0.25 and then by 2, giving the wanted 0.5. The
// result is not of unit length, so it is normalized before the shadow offset, which would
// otherwise vary with scale, and again in the lit fragment stage. SHADOWS must be set alike in
// both stages, or vShadow has no partner.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aFlags;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#ifdef SHADOWS
uniform mat4 uShadowViewProj;
uniform float uShadowOffset;
out vec3 vShadow;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Transforms are rotation times scale: dividing by the squared scale per axis gives the
    // inverse-transpose without inverting a matrix per vertex. aFlags.x is spare.
    vNormal = mat3(model) * (aNormal * aFlags.yzw);
    vUv = aUv;
#ifdef SHADOWS
    // Pushing the lookup out along the normal keeps lit faces from shadowing themselves. The
    // sun's projection is orthographic, so map coordinates made here interpolate exactly;
    // uShadowViewProj maps straight to where the filter's first tap and its depth test go.
    vShadow = (uShadowViewProj * vec4(world.xyz + normalize(vNormal) * uShadowOffset, 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Put in front of the lit, unlit and sky fragment shaders: with GRADED (a camera whose quality
// level folds its colour grade into the surfaces rather than running a pass over the picture)
// `graded` does what the post-processing pass's grade does, vignette included.
const char* const kGradeFunctions = R"(
#ifdef GRADED
uniform vec4 uGrade;      // exposure, contrast, saturation, vignette
uniform vec3 uTint;
uniform vec4 uGradeView;  // the viewport's lower-left corner and 1 / its size, in pixels
vec3 graded(vec3 c) {
    c *= uGrade.x;
    c = (c - 0.5) * uGrade.y + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uGrade.z) * uTint;
    float d = length((gl_FragCoord.xy - uGradeView.xy) * uGradeView.zw - 0.5) * 1.41421;
    c *= 1.0 - uGrade.w * smoothstep(0.45, 1.0, d);
    return clamp(c, 0.0, 1.0);
}
#endif
)";

// Put in front of the lit fragment shader. FILMIC: the highlights roll off along a shoulder
// instead of clipping, on the brightest channel so a colour keeps its hue and saturation.
// SPOT_LIGHTS: the head lights' cones, with a floor under the facing term so a road lit at a
// grazing angle still shows the pool of light.
const char* const kLightingFunctions = R"(
#ifdef FILMIC
vec3 filmic(vec3 c) {
    float m = max(c.r, max(c.g, c.b));
    // Linear up to 0.6, then 0.6 + 0.4 x / sqrt(0.16 + x^2) for the x above it: the curve and its
    // slope are continuous, and it nears 1 without reaching it.
    float x = max(m - 0.6, 0.0);
    return c * ((m - x + 0.4 * x * inversesqrt(0.16 + x * x)) / max(m, 1e-4));
}
#endif
#ifdef SPOT_LIGHTS
uniform int uSpotCount;
uniform vec4 uSpotPos[2];    // position, 1 / range
uniform vec4 uSpotDir[2];    // the way it shines, the cosine of the cone's edge
uniform vec4 uSpotColor[2];  // colour times intensity, 1 / (cosine where the fade begins - the edge's)
vec3 spotLight(vec3 n, vec3 at) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < uSpotCount; ++i) {
        vec3 d = uSpotPos[i].xyz - at;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-4);
        float cone = clamp((dot(-l, uSpotDir[i].xyz) - uSpotDir[i].w) * uSpotColor[i].w, 0.0, 1.0);
        float fade = clamp(1.0 - dist * uSpotPos[i].w, 0.0, 1.0);
        float facing = dot(n, l);
        float lit = facing > 0.0 ? 0.35 + 0.65 * facing : 0.0;
        sum += uSpotColor[i].rgb * (lit * cone * cone * fade * fade);
    }
    return sum;
}
#endif
)";

// Built in variants: the features a frame does not use are compiled out rather than branched
// around, since a software rasterizer runs both sides of a branch. TEXTURED, SHADOWS (with the
// filter's SHADOW_TAPS), POINT_LIGHTS, SPECULAR and FOG switch them.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
out vec4 fragColor;

#ifdef TEXTURED
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
#endif

#ifdef SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadow;          // lit = x + y * the taps' sum
uniform vec3 uShadowInside[2];  // the shadow box in vShadow's terms: lowest, highest

float sunShadow() {
    // SHADOW_TAPS(c) adds the filter's compared taps around c.
    float lit = uShadow.x + uShadow.y * SHADOW_TAPS(vShadow);
    bool outside = any(lessThan(vShadow.xy, uShadowInside[0].xy)) || any(greaterThan(vShadow, uShadowInside[1]));
    return outside ? 1.0 : lit;
}
#endif

#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPos[4];
uniform vec3 uPointColor[4];
#endif

#ifdef SPECULAR
uniform vec2 uSpecular;  // power / ln 2, strength
#endif

#ifdef FOG
uniform vec2 uFog;  // start, 1 / (end - start)
uniform vec3 uFogColor;
#endif

void main() {
#ifdef TEXTURED
    vec4 albedo = uColor * texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
#else
    vec4 albedo = uColor;
#endif
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDir;
#ifdef SHADOWS
    float shadow = sunShadow();
#else
    float shadow = 1.0;
#endif
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    light += uSunColor * (max(dot(n, toSun), 0.0) * shadow);
#ifdef POINT_LIGHTS
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPos[i].xyz - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
        light += uPointColor[i] * (max(dot(n, d / max(dist, 1e-4)), 0.0) * fade * fade);
    }
#endif
#ifdef SPOT_LIGHTS
    light += spotLight(n, vWorld);
#endif
    vec3 colour = albedo.rgb * light;
#if defined(SPECULAR) || defined(FOG)
    // One square root for both the way to the eye and the fog's distance.
    vec3 toEye = uCameraPos - vWorld;
    float eyeDistance2 = dot(toEye, toEye);
    float invEyeDistance = inversesqrt(eyeDistance2);
#endif
#ifdef SPECULAR
    vec3 h = normalize(toSun + toEye * invEyeDistance);
    // x^p as e^(p (x - 1)): the same where a highlight shows, and no log to take.
    colour += uSunColor * (exp2((max(dot(n, h), 0.0) - 1.0) * uSpecular.x) * uSpecular.y * shadow);
#endif
#ifdef FILMIC
    colour = filmic(colour);
#endif
#ifdef FOG
    float f = clamp((eyeDistance2 * invEyeDistance - uFog.x) * uFog.y, 0.0, 1.0);
    colour = mix(colour, uFogColor, f);
#endif
#ifdef GRADED
    colour = graded(colour);
#endif
    fragColor = vec4(colour, albedo.a);
}
)";

// FOG switches the fog, as in the lit variants.
const char* const kUnlitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec3 uCameraPos;
out vec4 fragColor;
#ifdef FOG
uniform vec2 uFog;
uniform vec3 uFogColor;
#endif
void main() {
    vec4 c = uColor * texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
#ifdef FOG
    float f = clamp((length(vWorld - uCameraPos) - uFog.x) * uFog.y, 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
#endif
#ifdef GRADED
    c.rgb = graded(c.rgb);
#endif
    fragColor = c;
}
)";

// Drops on a windscreen: the texture's alpha is where the drops are, its red and green bend
// the light, its blue ranks them; _yPos slides them down the glass, _Distortion says how many
// show (-5 all, 0 none: the wipers' sweep sets it, the drops' return brings it back to -5).
const char* const kDropFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec3 uAmbientSky;
uniform vec3 uSunColor;
uniform float _yPos;
uniform float _Distortion;
out vec4 fragColor;
void main() {
    vec2 uv = vUv * uMainTexST.xy + uMainTexST.zw + vec2(0.0, _yPos);
    vec4 drop = texture(uMainTex, uv);
    // Blue ranks the drops: -_Distortion / 5 of them show, 0 or more wipes them all away.
    float coverage = clamp(-_Distortion * 0.2, 0.0, 1.0);
    float a = drop.a * (1.0 - smoothstep(coverage - 0.05, coverage, drop.b));
    vec2 bend = (drop.rg - 0.5) * 0.8;
    float glint = clamp(dot(bend, vec2(0.7, 0.7)) * 4.0 + 0.5, 0.0, 1.0);
    vec3 c = uColor.rgb * (uAmbientSky + uSunColor * glint);
    fragColor = vec4(c, a * uColor.a);
}
)";

// Places vertices as kMeshVertex does, but reads only the position and the matrix columns, so the
// same mesh VAO serves both and the other enabled slots are simply ignored. Here the two matrices
// are multiplied first and the point last, while kMeshVertex takes the point to world space first.
// The results can differ in their last bits, so depths from the two programs should not be
// compared for exact equality.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// The body is empty because depth comes from gl_Position without any help, and no colour output is
// declared. GLES still demands a fragment stage for a program to link. Since no texture is read
// and nothing is discarded, see-through parts of a surface write depth like solid ones.
const char* const kDepthFragment = R"(
void main() {}
)";

// Needs a draw of three vertices and no attributes. gl_VertexID 0, 1 and 2 give p = (0, 0), (2, 0)
// and (0, 2), so the corners lie at (-1, -1), (3, -1) and (-1, 3) in clip space. The triangle
// overshoots the viewport and clipping leaves exactly the part where vUv runs from 0 to 1, without
// the diagonal seam two triangles would have. With z equal to w the depth is 1, so where the depth
// test is on, a buffer cleared to 1 lets it pass under GL_LEQUAL but not under GL_LESS.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    vNdc = p * 2.0 - 1.0;
    // On the far plane: the sky, drawn after the opaque surfaces, only fills what they left.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// The sky's triangle carries the view ray of each corner: a far-plane point minus the camera,
// scaled by the point's w, is linear across the screen, so it interpolates exactly and each
// pixel only normalizes it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 ndc = p * 2.0 - 1.0;
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vRay = far.xyz - uCameraPos * far.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Above the horizon the square root makes the colour change fastest near it: dir.y = 0.25 is
// already halfway to uSkyTop. Below, the ground colour is complete at dir.y = -1/6. The 0.12 in
// the cloud plane's divisor keeps q finite at the horizon. hash depends only on the lattice point,
// so neighbouring noise cells agree along their shared edge, and the octave weights add up to 1,
// keeping d in the range the cloud thresholds expect. 1298.4 is 900 / ln 2, as exp2 works in base
// 2. No time enters, so the clouds stand still.
const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;

float hash(vec2 q) { return fract(sin(dot(q, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 q) {
    vec2 i = floor(q), f = fract(q);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}

void main() {
    vec3 dir = normalize(vRay);
    vec3 c = dir.y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(dir.y)) : mix(uSkyHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    // A few clouds: two octaves of a coarse noise on a plane overhead, only the tops of its hills
    // kept, thinned out towards the horizon where the plane's far end would alias.
    vec2 q = dir.xz / (max(dir.y, 0.0) + 0.12) * 2.5;
    float d = valueNoise(q) * 0.65 + valueNoise(q * 2.3 + 5.2) * 0.35;
    float cloud = smoothstep(0.5, 0.66, d) * smoothstep(0.02, 0.25, dir.y);
    // Clouds are as bright as the sky lets them be: white by day, dim under a night sky.
    float daylight = clamp(dot(uSkyTop, vec3(0.2126, 0.7152, 0.0722)) * 3.3, 0.12, 1.0);
    c = mix(c, (mix(uSkyHorizon, vec3(1.0), 0.8) + uSunColor * 0.04) * daylight, cloud * 0.9);
    float s = max(dot(dir, -uSunDir), 0.0);
    // The disc s^900 as e^(900 (s - 1)): the same where it shows, and one exp2 cheaper. The glow s^12.
    float s2 = s * s, s4 = s2 * s2;
    c += uSunColor * (exp2((s - 1.0) * 1298.4) * 3.0 + s4 * s4 * s4 * 0.12);
#ifdef GRADED
    c = graded(c);
#endif
    fragColor = vec4(c, 1.0);
}
)";

// uRect holds two opposite corners of the part of the source to show, while the vignette uses
// plain vUv and so stays centred on the viewport. Sharpening adds the difference from the four
// neighbours: a flat area is unchanged, and 0.6 among neighbours of 0.5 with uSharpen 0.25 becomes
// 0.6 + (2.4 - 2.0) * 0.25 = 0.7. Contrast pivots on 0.5, so 0.8 at contrast 1.5 becomes 0.95. The
// factor 1.41421 makes d equal 1 in the corners. The grading steps mirror graded in
// kGradeFunctions; change both together or the picture will differ between quality levels.
const char* const kPostFragment = R"(
in vec2 vUv;
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec4 uRect;
uniform vec2 uTexel;
uniform float uSharpen;
uniform float uGrading;
uniform vec4 uGrade;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec2 uv = mix(uRect.xy, uRect.zw, vUv);
    vec3 c = texture(uSource, uv).rgb;
    if (uSharpen > 0.0) {
        vec3 around = texture(uSource, uv + vec2(uTexel.x, 0.0)).rgb + texture(uSource, uv - vec2(uTexel.x, 0.0)).rgb
                    + texture(uSource, uv + vec2(0.0, uTexel.y)).rgb + texture(uSource, uv - vec2(0.0, uTexel.y)).rgb;
        c = clamp(c + (c * 4.0 - around) * uSharpen, 0.0, 1.0);
    }
    if (uGrading > 0.5) {
        c *= uGrade.x;
        c = (c - 0.5) * uGrade.y + 0.5;
        float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
        c = mix(vec3(luma), c, uGrade.z) * uTint;
        float d = length(vUv - 0.5) * 1.41421;
        c *= 1.0 - uGrade.w * smoothstep(0.45, 1.0, d);
    }
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// A picture copied into a viewport (a kept view's), scaled with the texture's filtering.
const char* const kCopyFragment = R"(
in vec2 vUv;
in vec2 vNdc;
uniform sampler2D uSource;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uSource, vUv).rgb, 1.0);
}
)";

const char* const kMaskFragment = R"(
in vec2 vUv;
in vec2 vNdc;
uniform sampler2D _CameraTex;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec4 uRect;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec3 cam = texture(_CameraTex, mix(uRect.xy, uRect.zw, vUv)).rgb;
    vec4 m = texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw);
    float cover = m.a * uColor.a;
    fragColor = vec4(mix(cam, uColor.rgb * m.rgb, cover), 1.0);
}
)";

// Ranks drops as kDropFragment does, but bends the camera picture instead of lighting the drops.
// With _Distortion at -2.5 the coverage is 0.5: a drop with blue 0.4 shows fully, one with 0.6 is
// gone, and those between 0.45 and 0.5 fade. Alpha is reduced before the bend is taken from it, so
// a wiped drop no longer distorts anything. Red or green at 0.5 means no shift, and 1.0 shifts by
// 0.025 of the viewport. The clamp comes before the uRect mapping, so a bent lookup cannot reach
// outside this view's part of the source.
const char* const kScreenDropFragment = R"(
in vec2 vUv;
in vec2 vNdc;
uniform sampler2D _CameraTex;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec4 uRect;
uniform vec4 uColor;
uniform float _yPos;
uniform float _Distortion;
out vec4 fragColor;
void main() {
    vec4 drop = texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw + vec2(0.0, _yPos));
    float coverage = clamp(-_Distortion * 0.2, 0.0, 1.0);
    drop.a *= 1.0 - smoothstep(coverage - 0.05, coverage, drop.b);
    vec2 bend = (drop.rg - 0.5) * 0.05 * drop.a;
    vec3 cam = texture(_CameraTex, mix(uRect.xy, uRect.zw, clamp(vUv + bend, 0.0, 1.0))).rgb;
    fragColor = vec4(mix(cam, cam * uColor.rgb, drop.a * uColor.a), 1.0);
}
)";

// Positions are pixels from the top left with y down: on a 1280 by 720 screen, (640, 180) lands at
// (0, 0.5). The fragment stage takes aLocal as the offset from the quad's centre, aHalf as half
// its size and aClip as left, top, right, bottom, with the last two exclusive. aParams holds the
// corner radius, the radial share shown clockwise from the top (0.25 leaves the upper right
// quarter) and the texture mode: below 0.5 multiplies by the texture, below 1.5 uses its alpha as
// an edge. aHalf, aClip and aParams are interpolated, so a quad's vertices must agree on them.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec2 aHalf;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec3 aParams;
uniform vec2 uScreen;
out vec2 vPos;
out vec2 vUv;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vClip;
out vec4 vColor;
out vec3 vParams;
void main() {
    vPos = aPosition;
    vUv = aUv;
    vLocal = aLocal;
    vHalf = aHalf;
    vClip = aClip;
    vColor = aColor;
    vParams = aParams;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Built in variants (OverlayRuns.h): TEXTURED, ROUNDED, RADIAL and CLIPPED each add the part of
// the program only some quads need, with the same test the full program makes per quad.
const char* const kOverlayFragment = R"(
in vec2 vPos;
in vec2 vUv;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vClip;
in vec4 vColor;
in vec3 vParams;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
#ifdef CLIPPED
    if (vPos.x < vClip.x || vPos.y < vClip.y || vPos.x >= vClip.z || vPos.y >= vClip.w) discard;
#endif
    vec4 c = vColor;
#ifdef TEXTURED
    // Textures are stored bottom row first; 2D uvs count from the top. One lookup serves pictures
    // and text alike: a software rasterizer runs every side of a branch, lookups included.
    vec4 t = texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    float w = clamp(fwidth(t.a) * 0.6, 1e-4, 0.5);
    if (vParams.z < 0.5) c *= t;
    else if (vParams.z < 1.5) c.a *= smoothstep(0.5 - w, 0.5 + w, t.a);
#endif
#ifdef ROUNDED
    if (vParams.x > 0.0) {
        vec2 q = abs(vLocal) - (vHalf - vParams.x);
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vParams.x;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
#endif
#ifdef RADIAL
    if (vParams.y < 1.0) {
        float a = atan(vLocal.x, -vLocal.y);
        float t = a / 6.2831853 + (a < 0.0 ? 1.0 : 0.0);
        if (t > vParams.y) discard;
    }
#endif
    fragColor = c;
}
)";

}  // namespace bh::glsl
