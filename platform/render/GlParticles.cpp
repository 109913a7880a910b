/*
 * Draws boxes of streaks, round sprites or ground rings without storing anything per particle: the
 * vertex shader works out each one afresh from its instance number, the time and the emitter's
 * uniforms. A successful build has to come before draw, which sets blend and depth state once,
 * then uniforms and one instanced call per emitter. The shape number steers both shader stages, so
 * a new shape needs a branch in each. Fading is shared too: the vertex stage fades by distance and
 * age, and the fragment stage multiplies that into the shape's own alpha.
 */
#include "platform/render/GlParticles.h"

#include "platform/render/FrameDesc.h"

namespace bh {

namespace {

// Each instance hashes its number into a place in the box, a phase and a size; the box is a tile
// of a lattice that fills the world, so particles keep their world place while the box moves.
const char* const kParticleVertex = R"(
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform vec3 uCenter;
uniform vec3 uSize;
uniform vec3 uVelocity;
uniform vec3 uUp;
uniform float uTime;
uniform int uShape;
uniform float uWidth;
uniform float uStreakTime;
uniform float uDrift;
uniform float uLifetime;
uniform float uNearFade;
uniform float uEdgeFade;
out vec2 vCorner;
out float vFade;

uint mixBits(uint x) {
    x ^= x >> 16u; x *= 0x7feb352du;
    x ^= x >> 15u; x *= 0x846ca68bu;
    x ^= x >> 16u;
    return x;
}
float unit(inout uint s) { s = mixBits(s + 0x9e3779b9u); return float(s >> 8u) * (1.0 / 16777216.0); }

void main() {
    uint s = uint(gl_InstanceID) * 747796405u + 2891336453u;
    vec3 r = vec3(unit(s), unit(s), unit(s));
    float phase = unit(s);
    float grow = 0.7 + 0.6 * unit(s);
    float age = 0.0;
    vec3 p = r * uSize + uVelocity * uTime;
    if (uShape == 1) {
        float a = uTime * (0.9 + phase) + phase * 6.2832;
        p.xz += vec2(sin(a), cos(a * 0.8)) * uDrift;
    } else if (uShape == 2) {
        // Each splash lives one lifetime at a place, then starts again somewhere else.
        float cycle = uTime / uLifetime + phase;
        age = fract(cycle);
        uint c = s ^ mixBits(uint(floor(cycle)) + 17u);
        p = vec3(unit(c), 0.0, unit(c)) * uSize;
    }
    vec3 rel = mod(p - uCenter + uSize * 0.5, uSize) - uSize * 0.5;
    // Splashes lie on the ground under the emitter, tilted as it is (a truck on a grade).
    if (uShape == 2) rel.y = -(uUp.x * rel.x + uUp.z * rel.z) / uUp.y;
    vec3 w = uCenter + rel;
    vec3 e = abs(rel) / (uSize * 0.5);
    float edge = 1.0 - smoothstep(1.0 - uEdgeFade, 1.0, max(e.x, max(uShape == 2 ? 0.0 : e.y, e.z)));
    float toEye = length(w - uEye);
    float near = uNearFade > 0.0 ? smoothstep(uNearFade, uNearFade * 1.5 + 0.2, toEye) : 1.0;
    vFade = edge * near;

    // A particle faded out altogether is put outside the view: it costs no pixels.
    if (vFade < 0.004) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        vCorner = vec2(0.0);
        return;
    }
    // A strip of four corners.
    int v = gl_VertexID;
    vec2 corner = vec2((v & 1) == 1 ? 1.0 : -1.0, v >= 2 ? 1.0 : -1.0);
    vCorner = corner;
    vec3 view = (uEye - w) / max(toEye, 1e-3);
    vec3 pos;
    if (uShape == 0) {
        // A streak from the drop back along its path, as wide as it is, facing the eye.
        vec3 trail = uVelocity * uStreakTime * grow;
        vec3 side = cross(trail, view);
        float sl = length(side);
        side = sl > 1e-5 ? side / sl : vec3(1.0, 0.0, 0.0);
        pos = w - trail * (corner.y * 0.5 + 0.5) + side * corner.x * uWidth * 0.5;
    } else if (uShape == 1) {
        vec3 right = normalize(cross(vec3(0.0, 1.0, 0.0), view) + vec3(1e-4, 0.0, 0.0));
        vec3 up = cross(view, right);
        pos = w + (right * corner.x + up * corner.y) * uWidth * grow * 0.5;
    } else {
        // A ring on the ground, growing over its life.
        float radius = uWidth * grow * (0.3 + age);
        vec3 across = normalize(cross(uUp, vec3(0.0, 0.0, 1.0)));
        vec3 along = cross(across, uUp);
        pos = w + (across * corner.x + along * corner.y) * radius + uUp * 0.02;
        vFade *= 1.0 - age;
    }
    gl_Position = uViewProj * vec4(pos, 1.0);
}
)";

// vCorner runs from -1 to 1 over the quad, with y = -1 at a streak's head. Round shapes are cut
// from the square by distance: a ring is empty inside 0.55, half strength at 0.675 and full from
// 0.8 to 0.85.
const char* const kParticleFragment = R"(
in vec2 vCorner;
in float vFade;
uniform int uShape;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    float a;
    if (uShape == 0) {
        // Soft at the sides, brightest at the drop's head, gone at the tail.
        a = (1.0 - abs(vCorner.x)) * (1.0 - vCorner.y * 0.5 - 0.5 + 0.15);
    } else if (uShape == 1) {
        float d = length(vCorner);
        a = 1.0 - smoothstep(0.4, 1.0, d);
    } else {
        float d = length(vCorner);
        a = smoothstep(0.55, 0.8, d) * (1.0 - smoothstep(0.85, 1.0, d));
    }
    a *= vFade * uColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

}  // namespace

GlParticles::~GlParticles() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

std::string GlParticles::build(bool gles) {
    // Failing here returns before the vertex array is made, so vao_ stays 0 and the destructor
    // skips it.
    if (std::string e = program_.build("particles", kParticleVertex, kParticleFragment, gles); !e.empty()) return e;
    // The array holds no attributes, but a core profile refuses to draw without one bound.
    glGenVertexArrays(1, &vao_);
    return {};
}

// The eye must belong to the same view as the matrix, since it turns the quads and sets the near
// fade. Depth testing stays on and culling stays off afterwards.
void GlParticles::draw(const std::vector<ParticleDraw>& particles, const glm::mat4& viewProjection, const glm::vec3& eye,
                       RenderStats& stats) {
    if (particles.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Without depth writes, overlapping soft quads cannot cut holes in one another, whatever order
    // they come in.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Sprites and streaks wind opposite ways as the eye sees them, so culling would drop one kind.
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uViewProj", viewProjection);
    program_.set("uEye", eye);
    glBindVertexArray(vao_);
    for (const ParticleDraw& d : particles) {
        if (d.count <= 0) continue;
        program_.set("uCenter", d.center);
        // The shader wraps positions by this size, so no component may be zero. With size 20, a
        // particle at 3 lands at 103 whether the centre is 100 or 101.
        program_.set("uSize", d.size);
        program_.set("uVelocity", d.velocity);
        program_.set("uUp", d.up);
        program_.set("uTime", d.time);
        program_.set("uShape", d.shape);
        program_.set("uWidth", d.width);
        program_.set("uStreakTime", d.streakTime);
        program_.set("uDrift", d.drift);
        program_.set("uLifetime", d.lifetime);
        // A value of 2 hides particles within 2 units of the eye and shows them fully from 3.2;
        // zero turns this fade off.
        program_.set("uNearFade", d.nearFade);
        // The floor keeps smoothstep's two edges apart, as its result is undefined when they are
        // equal.
        program_.set("uEdgeFade", std::max(d.edgeFade, 1e-3f));
        program_.set("uColor", glm::vec4(d.color.r, d.color.g, d.color.b, d.color.a));
        glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, d.count);
        ++stats.drawCalls;
        // Four strip corners make two triangles per instance, counted even for particles the
        // shader moves out of view.
        stats.triangles += 2LL * d.count;
    }
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would spoil later passes.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace bh
