#include "platform/render/GlBackend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawBatching.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTarget.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace bh {

namespace {

const void* byteOffset(std::size_t n) { return reinterpret_cast<const void*>(n); }

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

struct GlBackend::Impl {
    bool gles = false;
    GlProgram lit, unlit, drop, depth, sky, post, mask, screenDrop, overlay;
    GLuint instanceBuffer = 0, emptyVao = 0, overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    GLuint shadowTexture = 0, shadowFbo = 0, dummyShadow = 0;
    int shadowSize = 0;
    int maxSamples = 0;
    std::unique_ptr<GlResources> res;
    GlTarget scene, sceneMs, ping, pong;
    std::vector<float> instances;
    std::vector<DrawRun> runs;
    CapturedImage capture;
    bool hasCapture = false;
    std::int64_t frameNumber = 0;
    unsigned firstError = 0;

    // Per-camera state the lit programs read.
    const FrameDesc* frame = nullptr;
    const CameraView* camera = nullptr;
    RenderStats* stats = nullptr;
    bool shadowsThisFrame = false;

    std::string build();
    void ensureShadowMap(int size);
    void renderShadows(SunLight& sun);
    void renderCamera(CameraView& cam, int samples);
    void drawSky(const CameraView& cam);
    void drawItems(std::vector<DrawItem>& items, bool opaque);
    void prepareProgram(GlProgram& p, ShaderKind kind);
    void setMaterial(GlProgram& p, const Material& m);
    void applyEffects(const CameraView& cam, GLuint fbo);
    void drawOverlay(const DrawList2D& list, const glm::ivec2& screen);
    void uploadInstances(const std::vector<DrawItem>& items);
    GlProgram& programFor(ShaderKind kind);
    void noteError() {
        const GLenum e = glGetError();
        if (e != GL_NO_ERROR && !firstError) firstError = e;
    }
};

std::unique_ptr<GlBackend> GlBackend::create(bool gles, std::string& error) {
    if (!gles && epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, this context has " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GlBackend> b(new GlBackend());
    b->impl_->gles = gles;
    error = b->impl_->build();
    if (!error.empty()) return nullptr;
    return b;
}

GlBackend::GlBackend() : impl_(std::make_unique<Impl>()) {}

GlBackend::~GlBackend() {
    Impl& m = *impl_;
    m.res.reset();
    glDeleteBuffers(1, &m.instanceBuffer);
    glDeleteVertexArrays(1, &m.emptyVao);
    glDeleteVertexArrays(1, &m.overlayVao);
    glDeleteBuffers(1, &m.overlayVbo);
    glDeleteBuffers(1, &m.overlayIbo);
    if (m.shadowTexture) glDeleteTextures(1, &m.shadowTexture);
    if (m.shadowFbo) glDeleteFramebuffers(1, &m.shadowFbo);
    glDeleteTextures(1, &m.dummyShadow);
}

int GlBackend::maxSamples() const { return impl_->maxSamples; }
unsigned GlBackend::lastError() const { return impl_->firstError; }

std::string GlBackend::Impl::build() {
    struct Job {
        GlProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
    };
    const Job jobs[] = {
        {&lit, "lit", glsl::kMeshVertex, glsl::kLitFragment},
        {&unlit, "unlit", glsl::kMeshVertex, glsl::kUnlitFragment},
        {&drop, "windscreen drop", glsl::kMeshVertex, glsl::kDropFragment},
        {&depth, "shadow depth", glsl::kDepthVertex, glsl::kDepthFragment},
        {&sky, "sky", glsl::kFullscreenVertex, glsl::kSkyFragment},
        {&post, "post-processing", glsl::kFullscreenVertex, glsl::kPostFragment},
        {&mask, "mask", glsl::kFullscreenVertex, glsl::kMaskFragment},
        {&screenDrop, "screen drops", glsl::kFullscreenVertex, glsl::kScreenDropFragment},
        {&overlay, "2D layer", glsl::kOverlayVertex, glsl::kOverlayFragment},
    };
    for (const Job& j : jobs)
        if (std::string e = j.program->build(j.name, j.vs, j.fs, gles); !e.empty()) return e;

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVao);
    res = std::make_unique<GlResources>(instanceBuffer);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);

    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayIbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const auto attrib = [&](GLuint slot, GLint n, GLenum type, GLboolean norm, std::size_t offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, n, type, norm, stride, byteOffset(offset));
    };
    attrib(0, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attrib(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    attrib(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    attrib(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, halfSize));
    attrib(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
    attrib(5, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attrib(6, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, radius));
    glBindVertexArray(0);

    // Samplers of shadow type must always see a depth texture, even with shadows off.
    glGenTextures(1, &dummyShadow);
    glBindTexture(GL_TEXTURE_2D, dummyShadow);
    const std::uint32_t one = 0xffffffffu;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &one);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (GlProgram* p : {&lit, &unlit, &drop}) {
        p->use();
        p->set("uMainTex", 0);
        p->set("uShadowMap", 1);
    }
    for (GlProgram* p : {&mask, &screenDrop}) {
        p->use();
        p->set("uMainTex", 0);
        p->set("_CameraTex", 2);
    }
    post.use();
    post.set("uSource", 2);
    overlay.use();
    overlay.set("uTex", 0);
    glUseProgram(0);
    const GLenum e = glGetError();
    return e == GL_NO_ERROR ? std::string() : "GL error " + std::to_string(e) + " while setting up the renderer";
}

void GlBackend::Impl::ensureShadowMap(int size) {
    if (shadowTexture && shadowSize == size) return;
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowSize = size;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

void GlBackend::Impl::uploadInstances(const std::vector<DrawItem>& items) {
    instances.resize(items.size() * 20);
    float* out = instances.data();
    for (const DrawItem& d : items) {
        std::copy_n(glm::value_ptr(d.model), 16, out);
        out[16] = d.receiveShadows ? 1.0f : 0.0f;
        for (int c = 0; c < 3; ++c) {
            const float len2 = glm::dot(glm::vec3(d.model[c]), glm::vec3(d.model[c]));
            out[17 + c] = len2 > 0.0f ? 1.0f / len2 : 0.0f;
        }
        out += 20;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Orphaning the old store lets the driver keep drawing from it while we fill the next.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data());
}

void GlBackend::Impl::renderShadows(SunLight& sun) {
    ensureShadowMap(sun.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Both faces, so thin shells and planes cast too; the offset keeps lit faces clean.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth.use();
    depth.set("uViewProj", sun.shadowViewProjection);
    sortForInstancing(sun.casters);
    findRuns(sun.casters, runs);
    uploadInstances(sun.casters);
    for (const DrawRun& r : runs) {
        const DrawItem& d = sun.casters[r.first];
        const Submesh& sub = d.mesh->submeshes()[d.submesh];
        res->bindMesh(*d.mesh, r.first * GlResources::kInstanceStride);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                byteOffset(sub.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(r.count));
        ++stats->drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

GlProgram& GlBackend::Impl::programFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit: return lit;
        case ShaderKind::WindscreenDrop: return drop;
        case ShaderKind::Unlit:
        case ShaderKind::ScreenMask: return unlit;
    }
    return lit;
}

void GlBackend::Impl::prepareProgram(GlProgram& p, ShaderKind kind) {
    const FrameDesc& f = *frame;
    const CameraView& cam = *camera;
    const EnvironmentSettings& env = f.environment;
    p.use();
    p.set("uViewProj", cam.projection * cam.view);
    p.set("uCameraPos", cam.position);
    p.set("uFog", glm::vec4(env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f, 0.0f));
    p.set("uFogColor", rgb(env.fogColor));
    p.set("uAmbientSky", rgb(env.ambientSky));
    const glm::vec3 sunColor = f.sun.present ? rgb(f.sun.color) * f.sun.intensity : glm::vec3(0.0f);
    p.set("uSunColor", sunColor);
    if (kind != ShaderKind::Lit) return;
    p.set("uAmbientGround", rgb(env.ambientGround));
    p.set("uSunDir", f.sun.direction);
    p.set("uSpecular", f.quality.specular ? 1.0f : 0.0f);
    glActiveTexture(GL_TEXTURE1);
    if (shadowsThisFrame) {
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        const glm::mat4& m = f.sun.shadowViewProjection;
        const float boxWidth = 2.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
        p.set("uShadowViewProj", m);
        p.set("uShadow", glm::vec4(1.0f, f.sun.shadowStrength, boxWidth / static_cast<float>(shadowSize),
                                   static_cast<float>(f.sun.filterRadius)));
    } else {
        glBindTexture(GL_TEXTURE_2D, dummyShadow);
        p.set("uShadow", glm::vec4(0.0f));
    }
    glActiveTexture(GL_TEXTURE0);
    const int n = static_cast<int>(std::min<std::size_t>(f.pointLights.size(), 4));
    glm::vec4 pos[4];
    glm::vec3 col[4];
    for (int i = 0; i < n; ++i) {
        const PointLightDesc& l = f.pointLights[static_cast<std::size_t>(i)];
        pos[i] = glm::vec4(l.position, std::max(l.range, 1e-3f));
        col[i] = rgb(l.color) * l.intensity;
    }
    p.set("uPointCount", n);
    if (n > 0) {
        if (GLint loc = p.location("uPointPos"); loc >= 0) glUniform4fv(loc, n, glm::value_ptr(pos[0]));
        if (GLint loc = p.location("uPointColor"); loc >= 0) glUniform3fv(loc, n, glm::value_ptr(col[0]));
    }
}

void GlBackend::Impl::setMaterial(GlProgram& p, const Material& m) {
    p.set("uColor", rgba(m.color()));
    p.set("uMainTexST", glm::vec4(m.mainTextureScale(), m.mainTextureOffset()));
    p.set("uSmoothness", m.smoothness());
    for (const auto& [name, value] : m.floats()) p.set(name, value);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture() ? res->texture(*m.mainTexture()) : res->white());
}

void GlBackend::Impl::drawItems(std::vector<DrawItem>& items, bool opaque) {
    if (items.empty()) return;
    if (opaque) sortForInstancing(items);
    else sortBackToFront(items);
    findRuns(items, runs);
    uploadInstances(items);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(opaque ? GL_TRUE : GL_FALSE);
    if (opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    GlProgram* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (const DrawRun& r : runs) {
        const DrawItem& d = items[r.first];
        GlProgram& p = programFor(d.material->shader());
        if (&p != current) {
            prepareProgram(p, d.material->shader() == ShaderKind::Lit ? ShaderKind::Lit : ShaderKind::Unlit);
            current = &p;
            currentMaterial = nullptr;
        }
        if (d.material != currentMaterial) {
            setMaterial(p, *d.material);
            currentMaterial = d.material;
        }
        const Submesh& sub = d.mesh->submeshes()[d.submesh];
        res->bindMesh(*d.mesh, r.first * GlResources::kInstanceStride);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                byteOffset(sub.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(r.count));
        ++stats->drawCalls;
        stats->instances += static_cast<int>(r.count);
        stats->triangles += static_cast<long long>(sub.indexCount / 3) * static_cast<long long>(r.count);
    }
    glDepthMask(GL_TRUE);
}

void GlBackend::Impl::drawSky(const CameraView& cam) {
    const FrameDesc& f = *frame;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky.use();
    sky.set("uInvViewProj", glm::inverse(cam.projection * cam.view));
    sky.set("uSkyTop", rgb(f.environment.skyTop));
    sky.set("uSkyHorizon", rgb(f.environment.skyHorizon));
    sky.set("uGround", rgb(f.environment.ambientGround) * 0.8f + rgb(f.environment.skyHorizon) * 0.2f);
    sky.set("uSunDir", f.sun.direction);
    sky.set("uSunColor", f.sun.present ? rgb(f.sun.color) * f.sun.intensity : glm::vec3(0.0f));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlBackend::Impl::renderCamera(CameraView& cam, int samples) {
    camera = &cam;
    GLuint fbo = 0;
    if (cam.target) fbo = res->framebuffer(*cam.target);
    else fbo = samples > 0 ? sceneMs.fbo() : scene.fbo();
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const glm::ivec4& vp = cam.viewport;
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cam.clear) {
        case CameraClear::Sky:
        case CameraClear::Color:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::None: break;
    }
    drawItems(cam.opaque, true);
    if (cam.clear == CameraClear::Sky) drawSky(cam);
    drawItems(cam.transparent, false);
    if (cam.effects.any()) applyEffects(cam, fbo);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Impl::applyEffects(const CameraView& cam, GLuint fbo) {
    const glm::ivec2 size = cam.targetSize;
    const glm::ivec4& vp = cam.viewport;
    ping.ensure(size, 0, false);
    // Copy (and resolve, when multisampled) what the camera drew: a pass cannot read the
    // buffer it writes.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ping.fbo());
    glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    const bool postStage = cam.effects.grading || cam.effects.sharpen > 0.0f;
    const int stages = (postStage ? 1 : 0) + (cam.effects.mask ? 1 : 0);
    const glm::vec2 s(size);
    const glm::vec4 rect(static_cast<float>(vp.x) / s.x, static_cast<float>(vp.y) / s.y,
                         static_cast<float>(vp.x + vp.z) / s.x, static_cast<float>(vp.y + vp.w) / s.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    GLuint source = ping.texture();
    int stage = 0;
    const auto target = [&]() {
        const bool last = ++stage == stages;
        if (!last) pong.ensure(size, 0, false);
        glBindFramebuffer(GL_FRAMEBUFFER, last ? fbo : pong.fbo());
        glViewport(vp.x, vp.y, vp.z, vp.w);
    };
    if (postStage) {
        target();
        post.use();
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, source);
        post.set("uRect", rect);
        post.set("uTexel", glm::vec2(1.0f) / s);
        post.set("uSharpen", cam.effects.sharpen);
        post.set("uGrading", cam.effects.grading ? 1.0f : 0.0f);
        const ColorGrading& g = cam.effects.grade;
        post.set("uGrade", glm::vec4(g.exposure, g.contrast, g.saturation, g.vignette));
        post.set("uTint", rgb(g.tint));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats->drawCalls;
        source = pong.texture();
    }
    if (cam.effects.mask) {
        target();
        const Material& m = *cam.effects.mask;
        GlProgram& p = m.shader() == ShaderKind::WindscreenDrop ? screenDrop : mask;
        p.use();
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, source);
        p.set("uRect", rect);
        setMaterial(p, m);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats->drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlBackend::Impl::drawOverlay(const DrawList2D& list, const glm::ivec2& screen) {
    if (list.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay.use();
    overlay.set("uScreen", glm::vec2(screen));
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const UiBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? res->texture(*b.texture) : res->white());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       byteOffset(b.firstIndex * sizeof(std::uint32_t)));
        ++stats->drawCalls;
        ++stats->overlayBatches;
    }
    glDisable(GL_BLEND);
}

void GlBackend::render(FrameDesc& f, RenderStats& stats) {
    Impl& m = *impl_;
    m.firstError = 0;
    glGetError();  // what came before is not ours
    m.frame = &f;
    m.stats = &stats;
    m.res->collect(++m.frameNumber);
    // The world is left-handed: a face turned to the camera winds clockwise on screen.
    glFrontFace(GL_CW);
    const int samples = std::min(f.quality.msaaSamples, m.maxSamples);
    m.scene.ensure(f.sceneSize, 0, true);
    if (samples > 0) m.sceneMs.ensure(f.sceneSize, samples, true);
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? m.sceneMs.fbo() : m.scene.fbo());
    glViewport(0, 0, f.sceneSize.x, f.sceneSize.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    m.shadowsThisFrame = f.sun.present && f.sun.shadows && !f.sun.casters.empty();
    if (m.shadowsThisFrame) {
        m.renderShadows(f.sun);
        stats.shadowCasters = static_cast<int>(f.sun.casters.size());
    }
    bool toScreen = false;
    for (CameraView& cam : f.cameras) {
        m.renderCamera(cam, samples);
        toScreen = toScreen || !cam.target;
    }
    if (samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.sceneMs.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.scene.fbo());
        glBlitFramebuffer(0, 0, f.sceneSize.x, f.sceneSize.y, 0, 0, f.sceneSize.x, f.sceneSize.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenSize.x, f.screenSize.y);
    if (toScreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.scene.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, f.sceneSize.x, f.sceneSize.y, 0, 0, f.screenSize.x, f.screenSize.y, GL_COLOR_BUFFER_BIT,
                          f.sceneSize == f.screenSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (f.overlay) m.drawOverlay(*f.overlay, f.screenSize);
    if (f.capture) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(f.screenSize.x) * static_cast<std::size_t>(f.screenSize.y) * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, f.screenSize.x, f.screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        m.capture.setFromBottomUp(f.screenSize.x, f.screenSize.y, rows.data());
        m.hasCapture = true;
    }
    glBindVertexArray(0);
    m.noteError();
    m.frame = nullptr;
    m.camera = nullptr;
    m.stats = nullptr;
}

bool GlBackend::takeCapture(CapturedImage& out) {
    if (!impl_->hasCapture) return false;
    out = std::move(impl_->capture);
    impl_->capture = {};
    impl_->hasCapture = false;
    return true;
}

}  // namespace bh
