#include "platform/render/GlBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/DrawBatching.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/GlParticles.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/GlShaders.h"
#include "platform/render/GlTarget.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/OverlayRuns.h"
#include "platform/render/ShadowBoxSplit.h"
#include "platform/render/Texture.h"

namespace bh {

namespace {

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* byteOffset(std::size_t n) { return reinterpret_cast<const void*>(n); }

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// A mesh program variant: the kind in the low two bits, the compiled-in features above them
// and the shadow filter's tap count in the second byte.
constexpr std::uint32_t kLitProgram = 0u, kUnlitProgram = 1u, kDropProgram = 2u;
constexpr std::uint32_t programKind(std::uint32_t key) { return key & 3u; }
constexpr std::uint32_t kTextured = 1u << 2, kShadows = 1u << 3, kPointLights = 1u << 4, kSpecular = 1u << 5,
                        kFog = 1u << 6, kGraded = 1u << 7;
// Above the shadow filter's byte: the lit variants' filmic shoulder and head-light cones.
constexpr std::uint32_t kFilmic = 1u << 16, kSpotLights = 1u << 17;
std::uint32_t shadowKey(int taps) {
    return kShadows | (static_cast<std::uint32_t>(std::clamp(taps, 1, 64)) << 8);
}

// The shadow filter's compared taps, each blending 2×2 texels, as whole-texel offsets from a
// first point `shift` texels off the looked-up one (whole offsets let the taps share their
// coordinate work). One tap is the hard shadow; two lie half a texel either way along a
// diagonal: they soften edges along both axes of the map, where steps show most, over the 3×3
// texels around the point at half the cost of the 2×2 square of four; 16 and 36 are 4×4 and
// 6×6 grids, spanning 5×5 and 7×7 texels.
struct ShadowFilter {
    float shift = 0.0f;
    std::vector<glm::ivec2> taps;
};

ShadowFilter shadowFilter(int taps) {
    if (taps <= 1) return {0.0f, {{0, 0}}};
    if (taps == 2) return {-0.5f, {{0, 0}, {1, 1}}};
    const int side = std::max(2, static_cast<int>(std::lround(std::sqrt(static_cast<float>(taps)))));
    ShadowFilter f{-0.5f * static_cast<float>(side - 1), {}};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) f.taps.push_back({x, y});
    return f;
}

constexpr int shadowTaps(std::uint32_t key) { return static_cast<int>((key >> 8) & 0xffu); }
constexpr std::uint32_t withoutShadows(std::uint32_t key) { return key & ~(kShadows | (0xffu << 8)); }

// A shadowed surface of at least this many triangles in one draw is split at the shadow box.
constexpr std::uint32_t kSplitTriangles = 32;

// The sun's clip space to the map coordinates the lit shaders look up, moved on to the filter's
// first tap and down by the depth bias, with the box they test those against.
constexpr float kShadowBias = 0.0008f;
ShadowBox shadowBox(const glm::mat4& sunViewProjection, int mapSize, int taps) {
    const float texel = 1.0f / static_cast<float>(mapSize);
    const float shift = shadowFilter(taps).shift * texel;
    ShadowBox box;
    box.toMap = glm::mat4(0.5f);
    box.toMap[3] = glm::vec4(0.5f + shift, 0.5f + shift, 0.5f - kShadowBias, 1.0f);
    box.toMap = box.toMap * sunViewProjection;
    box.low = {shift, shift, -kShadowBias};
    box.high = {1.0f + shift, 1.0f + shift, 1.0f - kShadowBias};
    // The lookup is pushed 1.5 texels along the normal; two more for the filter's reach.
    box.margin = 4.0f * texel;
    return box;
}

std::string shadowDefines(int taps) {
    const ShadowFilter filter = shadowFilter(taps);
    std::string d = "#define SHADOWS\n#define SHADOW_TAPS(c) (";
    for (std::size_t i = 0; i < filter.taps.size(); ++i)
        d += std::string(i ? " + " : "") + "textureOffset(uShadowMap, c, ivec2(" + std::to_string(filter.taps[i].x) +
             ", " + std::to_string(filter.taps[i].y) + "))";
    return d + ")\n";
}

std::string definesFor(std::uint32_t key) {
    std::string d;
    if (key & kTextured) d += "#define TEXTURED\n";
    if (key & kShadows) d += shadowDefines(shadowTaps(key));
    if (key & kPointLights) d += "#define POINT_LIGHTS\n";
    if (key & kSpecular) d += "#define SPECULAR\n";
    if (key & kFog) d += "#define FOG\n";
    if (key & kGraded) d += "#define GRADED\n";
    if (key & kFilmic) d += "#define FILMIC\n";
    if (key & kSpotLights) d += "#define SPOT_LIGHTS\n";
    return d;
}

}  // namespace

struct GlBackend::Impl {
    bool gles = false;
    GlProgram drop, depth, sky, skyGraded, post, copy, mask, screenDrop;
    GlParticles particles;
    // The 2D layer's variants, in the order of kOverlayVariants.
    static constexpr std::size_t kOverlayCount = std::size(kOverlayVariants);
    GlProgram overlays[kOverlayCount];
    std::vector<OverlayRun> overlayRuns;
    // Lit and unlit variants by key, built on first use.
    std::unordered_map<std::uint32_t, std::unique_ptr<GlProgram>> meshPrograms;
    GLuint instanceBuffer = 0, emptyVao = 0, overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    GLuint shadowTexture = 0, shadowFbo = 0;
    // Detail pictures at the cheaper levels: the nearest texel of the nearest mip level.
    GLuint coarseDetailSampler = 0;
    bool coarseDetailBound = false;
    int shadowSize = 0;
    int maxSamples = 0;
    int samplesUsed = 0;
    std::unordered_map<int, int> grantedSamples;  // what the driver makes of a sample count asked for
    // Multisampling with at most `asked` samples: a driver that only has more (a software
    // rasterizer makes 2× into 4×) would cost more than the quality level pays for, so none.
    int usableSamples(int asked);
    bool windowHasDepth = false;
    bool softwareRaster = false;  // Mesa's llvmpipe or softpipe
    long long unflushedTriangles = 0;
    static constexpr long long kFlushTriangles = 4000;
    GLuint sceneFbo = 0;  // where this frame's cameras draw for the screen
    // The first screen camera's image effects write straight into the window: that camera draws
    // into the scene texture, and the cameras after it into the window.
    bool effectsToWindow = false;
    std::unique_ptr<GlResources> res;
    GlTarget scene, sceneMs, ping, pong;
    // The pictures of kept views (mirrors), by camera, with the frame that last showed each.
    struct KeptPicture {
        GlTarget target;
        std::int64_t shown = 0;
    };
    std::unordered_map<std::uint64_t, KeptPicture> kept;
    std::vector<float> instances;
    std::vector<DrawRun> runs;
    CapturedImage capture;
    bool hasCapture = false;
    std::int64_t frameNumber = 0;
    unsigned firstError = 0;
    bool timing = false;
    bool preparing = false;
    int programsBuilt = 0;
    GlPassTimes times;
    std::chrono::steady_clock::time_point passStart;

    // Per-camera state the lit programs read.
    const FrameDesc* frame = nullptr;
    const CameraView* camera = nullptr;
    RenderStats* stats = nullptr;
    bool shadowsThisFrame = false;
    std::uint32_t frameFeatures = 0;   // what this frame's lit surfaces need compiled in
    std::uint32_t shadowFeatures = 0;  // and what those in the sun's shadow box add
    std::uint32_t cameraFeatures = 0;  // and what the camera drawing now adds (its grade)

    std::string build();
    void ensureShadowMap(int size);
    void renderShadows(SunLight& sun);
    // `cleared`: the frame already cleared the camera's buffer as the camera would.
    void renderCamera(CameraView& cam, bool cleared);
    void drawCamera(CameraView& cam, GLuint fbo, bool cleared);
    // A kept view: drawn (when due) into its own picture, which is then scaled into the viewport.
    void renderKept(CameraView& cam, GLuint fbo);
    void drawSky(const CameraView& cam);
    void drawItems(std::vector<DrawItem>& items, bool opaque);
    void prepareProgram(GlProgram& p, std::uint32_t key);
    // The uniforms of a GRADED program: the camera's grade and where its viewport lies.
    static void setGrade(GlProgram& p, const CameraView& cam);
    void setMaterial(GlProgram& p, const Material& m);
    // Reads what the camera drew into `fbo` (through a copy, or straight from `drawn` when the
    // camera drew into that texture) and writes the result into `out`.
    void applyEffects(const CameraView& cam, GLuint fbo, GLuint drawn, GLuint out);
    void drawOverlay(const DrawList2D& list, const glm::ivec2& screen);
    // Marks the screen's pixels that are painted over whatever the cameras draw there (the 2D
    // layer's opaque quads, the kept views drawn last) as nearer than anything, so no surface or
    // sky is shaded there.
    void coverHidden(const FrameDesc& f);
    std::vector<glm::ivec4> hidden;
    // A big shadowed surface's triangles that may reach into the shadow box and those wholly
    // outside it, drawn from a buffer of their own.
    std::vector<std::uint32_t> inBox, outOfBox;
    ShadowBox sunBox;  // this frame's, with where its casters lie
    // This frame's splits, for every view that draws the same surface (the mirrors).
    struct Split {
        const Mesh* mesh;
        std::uint32_t submesh;
        glm::mat4 model;
        ShadowReach reach;
        std::vector<std::uint32_t> indices;  // those that may take shadows first
        std::size_t inside;
    };
    std::vector<Split> splits;
    std::size_t splitCount = 0, splitAt = 0;
    ShadowReach splitOf(const DrawItem& d, const Submesh& sub);
    GLuint splitIndexBuffer = 0;
    void uploadInstances(const std::vector<DrawItem>& items);
    // The program that draws `d` in this frame, with its key; null (and a GL error noted) when its
    // variant does not build.
    GlProgram* programFor(const DrawItem& d, std::uint32_t& key);
    GlProgram* meshProgram(std::uint32_t key, std::string* error = nullptr);
    // Adds the time since the last mark to `slot` (pass timing only).
    void mark(double GlPassTimes::*slot) {
        if (!timing) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        times.*slot += std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    }
    void noteError() {
        const GLenum e = glGetError();
        if (e != GL_NO_ERROR && !firstError) firstError = e;
    }
};

// On failure returns null with the reason in `error`. The half-built backend is then destroyed,
// which works because GL ignores the deletion of names that are still 0. The version is checked
// for desktop GL alone: 32 stands for 3.2 and is refused.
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
    glDeleteBuffers(1, &m.splitIndexBuffer);
    glDeleteVertexArrays(1, &m.emptyVao);
    glDeleteVertexArrays(1, &m.overlayVao);
    glDeleteBuffers(1, &m.overlayVbo);
    glDeleteBuffers(1, &m.overlayIbo);
    if (m.shadowTexture) glDeleteTextures(1, &m.shadowTexture);
    if (m.shadowFbo) glDeleteFramebuffers(1, &m.shadowFbo);
    if (m.coarseDetailSampler) glDeleteSamplers(1, &m.coarseDetailSampler);
}

int GlBackend::maxSamples() const { return impl_->maxSamples; }
int GlBackend::programsBuilt() const { return impl_->programsBuilt; }
int GlBackend::samplesUsed() const { return impl_->samplesUsed; }

void GlBackend::prepare(FrameDesc& frame) {
    RenderStats unused;
    frame.capture = false;
    impl_->preparing = true;
    render(frame, unused);
    impl_->preparing = false;
}
unsigned GlBackend::lastError() const { return impl_->firstError; }
void GlBackend::setPassTiming(bool on) { impl_->timing = on; }
const GlPassTimes& GlBackend::passTimes() const { return impl_->times; }

std::string GlBackend::Impl::build() {
    struct Job {
        GlProgram* program;
        const char* name;
        const char* vs;
        const char* fs;
    };
    const Job jobs[] = {
        {&drop, "windscreen drop", glsl::kMeshVertex, glsl::kDropFragment},
        {&depth, "shadow depth", glsl::kDepthVertex, glsl::kDepthFragment},
        {&sky, "sky", glsl::kSkyVertex, glsl::kSkyFragment},
        {&post, "post-processing", glsl::kFullscreenVertex, glsl::kPostFragment},
        {&copy, "copy", glsl::kFullscreenVertex, glsl::kCopyFragment},
        {&mask, "mask", glsl::kFullscreenVertex, glsl::kMaskFragment},
        {&screenDrop, "screen drops", glsl::kFullscreenVertex, glsl::kScreenDropFragment},
    };
    for (const Job& j : jobs)
        if (std::string e = j.program->build(j.name, j.vs, j.fs, gles); !e.empty()) return e;
    if (std::string e = particles.build(gles); !e.empty()) return e;
    for (std::size_t i = 0; i < kOverlayCount; ++i) {
        const std::uint32_t v = kOverlayVariants[i];
        const std::string defines = std::string(v & kOverlayTextured ? "#define TEXTURED\n" : "") +
                                    (v & kOverlayRounded ? "#define ROUNDED\n" : "") +
                                    (v & kOverlayRadial ? "#define RADIAL\n" : "") + (v & kOverlayClipped ? "#define CLIPPED\n" : "");
        if (std::string e = overlays[i].build("2D layer", glsl::kOverlayVertex, glsl::kOverlayFragment, gles, defines); !e.empty())
            return e + " (with " + defines + ")";
    }
    if (std::string e = skyGraded.build("graded sky", glsl::kSkyVertex, std::string(glsl::kGradeFunctions) + glsl::kSkyFragment,
                                        gles, "#define GRADED\n");
        !e.empty())
        return e;
    // The plainest and the fullest variants: between them every part of the mesh shaders is
    // compiled once here, so a mistake shows now rather than when a frame first needs it.
    for (std::uint32_t key : {kLitProgram, kLitProgram | kTextured | shadowKey(2) | kPointLights | kSpecular | kFog | kFilmic | kSpotLights,
                              kUnlitProgram, kUnlitProgram | kFog}) {
        std::string e;
        if (!meshProgram(key, &e)) return e;
    }

    glGenSamplers(1, &coarseDetailSampler);
    glSamplerParameteri(coarseDetailSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
    // Nearest both ways: with the two filters different, llvmpipe works out per pixel which applies.
    glSamplerParameteri(coarseDetailSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(coarseDetailSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(coarseDetailSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &splitIndexBuffer);
    glGenVertexArrays(1, &emptyVao);
    res = std::make_unique<GlResources>(instanceBuffer);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
        const std::string renderer(r);
        softwareRaster = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
    }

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

    drop.use();
    drop.set("uMainTex", 0);
    for (GlProgram* p : {&mask, &screenDrop}) {
        p->use();
        p->set("uMainTex", 0);
        p->set("_CameraTex", 2);
    }
    for (GlProgram* p : {&post, &copy}) {
        p->use();
        p->set("uSource", 2);
    }
    for (GlProgram& p : overlays) {
        p.use();
        p.set("uTex", 0);
    }
    glUseProgram(0);
    if (const GLenum e = glGetError(); e != GL_NO_ERROR)
        return "GL error " + std::to_string(e) + " while setting up the renderer";

    // The 3D view can be drawn straight into the window when it has a depth buffer of its own
    // (asking a window without one is an error, taken back here).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0, sampleBuffers = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    windowHasDepth = glGetError() == GL_NO_ERROR && depthBits >= 16 && sampleBuffers == 0;
    return {};
}

int GlBackend::Impl::usableSamples(int asked) {
    asked = std::min(asked, maxSamples);
    if (asked <= 0) return 0;
    auto [at, added] = grantedSamples.try_emplace(asked, 0);
    if (added) {
        GLuint probe = 0;
        glGenRenderbuffers(1, &probe);
        glBindRenderbuffer(GL_RENDERBUFFER, probe);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, asked, GL_RGBA8, 1, 1);
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &at->second);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &probe);
    }
    return at->second <= asked ? at->second : 0;
}

// Keeps one square map and makes it anew when the resolution changes. The framebuffer is reused
// and gets the new texture attached. Leaves shadowFbo bound.
void GlBackend::Impl::ensureShadowMap(int size) {
    if (shadowTexture && shadowSize == size) return;
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    shadowSize = size;
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits resolve the few hundred metres a shadow box spans to under a centimetre, and half the
    // bytes of 24 make the clear and every shadow tap cheaper.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    // A lookup now returns the result of comparing against the stored depth, not the depth itself:
    // 1 where the point is no farther from the sun. With linear filtering the four neighbouring
    // results are blended, which gives each tap its soft 2×2 footprint.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The map has no colour attachment, so drawing and reading colour are switched off, or the
    // framebuffer could count as incomplete. GLES has just the plural glDrawBuffers. Both settings
    // stay with the framebuffer object.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

// Packs 20 floats for each item, in the order given: the model matrix, a zero, and one over the
// squared length of each of its first three columns. Callers address the buffer by a run's first
// index, so the items must be in their final order by now.
void GlBackend::Impl::uploadInstances(const std::vector<DrawItem>& items) {
    instances.resize(items.size() * 20);
    float* out = instances.data();
    for (const DrawItem& d : items) {
        std::copy_n(glm::value_ptr(d.model), 16, out);
        out[16] = 0.0f;
        for (int c = 0; c < 3; ++c) {
            // A column of length 2 gives 0.25. Scaling the columns by these factors turns a matrix
            // with perpendicular axes into its inverse transpose, the one normals need under
            // uneven scale. A column of length zero gives 0 instead of a division by zero.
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
    if (softwareRaster) glFlush();  // the threads clear while this one sets up the casters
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
    sunBox = shadowBox(sun.shadowViewProjection, shadowSize, sun.filterTaps);
    splitCount = 0;
    for (const DrawItem& d : sun.casters) sunBox.addCaster(d.mesh->bounds(), d.model);
    for (const DrawRun& r : runs) {
        const DrawItem& d = sun.casters[r.first];
        const Submesh sub = d.submesh == DrawItem::kWholeMesh
                                ? Submesh{0, d.mesh->submeshes().back().firstIndex + d.mesh->submeshes().back().indexCount}
                                : d.mesh->submeshes()[d.submesh];
        res->bindMesh(*d.mesh, r.first * GlResources::kInstanceStride);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                                byteOffset(sub.firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(r.count));
        ++stats->drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

GlProgram* GlBackend::Impl::meshProgram(std::uint32_t key, std::string* error) {
    std::unique_ptr<GlProgram>& slot = meshPrograms[key];
    if (slot) return slot.get();
    auto p = std::make_unique<GlProgram>();
    const bool unlit = programKind(key) == kUnlitProgram;
    const std::string e =
        p->build(unlit ? "unlit" : "lit", glsl::kMeshVertex,
                 std::string(glsl::kGradeFunctions) + (unlit ? "" : glsl::kLightingFunctions) +
                     (unlit ? glsl::kUnlitFragment : glsl::kLitFragment),
                 gles, definesFor(key));
    if (!e.empty()) {
        meshPrograms.erase(key);
        if (error) *error = e + " (with " + definesFor(key) + ")";
        return nullptr;
    }
    p->use();
    p->set("uMainTex", 0);
    p->set("uShadowMap", 1);
    slot = std::move(p);
    ++programsBuilt;
    return slot.get();
}

GlProgram* GlBackend::Impl::programFor(const DrawItem& d, std::uint32_t& key) {
    const Material& m = *d.material;
    switch (m.shader()) {
        case ShaderKind::WindscreenDrop: key = kDropProgram; return &drop;
        case ShaderKind::Unlit:
        case ShaderKind::ScreenMask: key = kUnlitProgram | (frameFeatures & kFog) | cameraFeatures; break;
        case ShaderKind::Lit:
            key = kLitProgram | frameFeatures | cameraFeatures | (d.receiveShadows ? shadowFeatures : 0u) |
                  (m.mainTexture() && detailTextures(frame->quality, m.mainTexture()->detailFrom()) != DetailTextures::Off
                       ? kTextured
                       : 0u);
            break;
    }
    GlProgram* p = meshProgram(key);
    if (!p && !firstError) firstError = GL_INVALID_OPERATION;
    return p;
}

void GlBackend::Impl::prepareProgram(GlProgram& p, std::uint32_t key) {
    const FrameDesc& f = *frame;
    const CameraView& cam = *camera;
    const EnvironmentSettings& env = f.environment;
    p.use();
    p.set("uViewProj", cam.projection * cam.view);
    p.set("uCameraPos", cam.position);
    p.set("uAmbientSky", rgb(env.ambientSky));
    const glm::vec3 sunColor = f.sun.present ? rgb(f.sun.color) * f.sun.intensity : glm::vec3(0.0f);
    p.set("uSunColor", sunColor);
    if (programKind(key) == kDropProgram) return;  // the windscreen drops read no more
    if (key & kGraded) setGrade(p, cam);
    if (key & kFog) {
        p.set("uFog", glm::vec2(env.fogStart, 1.0f / std::max(env.fogEnd - env.fogStart, 1e-3f)));
        p.set("uFogColor", rgb(env.fogColor));
    }
    if (programKind(key) == kUnlitProgram) return;
    p.set("uAmbientGround", rgb(env.ambientGround));
    p.set("uSunDir", f.sun.direction);
    if (key & kShadows) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
        const glm::mat4& m = f.sun.shadowViewProjection;
        const float boxWidth = 2.0f / glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
        const float texel = 1.0f / static_cast<float>(shadowSize);
        // Clip space to map coordinates, moved on to the filter's first tap and down by the depth
        // bias, so the shader uses them as they come.
        const ShadowFilter filter = shadowFilter(shadowTaps(key));
        const ShadowBox box = shadowBox(m, shadowSize, shadowTaps(key));
        p.set("uShadowViewProj", box.toMap);
        p.set("uShadowOffset", boxWidth * texel * 1.5f);
        const float strength = f.sun.shadowStrength;
        p.set("uShadow", glm::vec2(1.0f - strength, strength / static_cast<float>(filter.taps.size())));
        const glm::vec3 inside[2] = {box.low, box.high};
        if (GLint loc = p.location("uShadowInside"); loc >= 0) glUniform3fv(loc, 2, glm::value_ptr(inside[0]));
    }
    if (key & kSpotLights) {
        const int n = static_cast<int>(std::min<std::size_t>(f.spotLights.size(), kMaxSpotLights));
        glm::vec4 pos[kMaxSpotLights], dir[kMaxSpotLights], col[kMaxSpotLights];
        for (int i = 0; i < n; ++i) {
            const SpotLightDesc& l = f.spotLights[static_cast<std::size_t>(i)];
            pos[i] = glm::vec4(l.position, 1.0f / l.range);
            dir[i] = glm::vec4(l.direction, l.cosOuter);
            col[i] = glm::vec4(rgb(l.color) * l.intensity, 1.0f / std::max(l.cosInner - l.cosOuter, 1e-3f));
        }
        p.set("uSpotCount", n);
        if (GLint loc = p.location("uSpotPos"); loc >= 0) glUniform4fv(loc, n, glm::value_ptr(pos[0]));
        if (GLint loc = p.location("uSpotDir"); loc >= 0) glUniform4fv(loc, n, glm::value_ptr(dir[0]));
        if (GLint loc = p.location("uSpotColor"); loc >= 0) glUniform4fv(loc, n, glm::value_ptr(col[0]));
    }
    if (key & kPointLights) {
        const int n = static_cast<int>(std::min<std::size_t>(f.pointLights.size(), 4));
        glm::vec4 pos[4];
        glm::vec3 col[4];
        for (int i = 0; i < n; ++i) {
            const PointLightDesc& l = f.pointLights[static_cast<std::size_t>(i)];
            pos[i] = glm::vec4(l.position, std::max(l.range, 1e-3f));
            col[i] = rgb(l.color) * l.intensity;
        }
        p.set("uPointCount", n);
        if (GLint loc = p.location("uPointPos"); loc >= 0) glUniform4fv(loc, n, glm::value_ptr(pos[0]));
        if (GLint loc = p.location("uPointColor"); loc >= 0) glUniform3fv(loc, n, glm::value_ptr(col[0]));
    }
}

void GlBackend::Impl::setMaterial(GlProgram& p, const Material& m) {
    p.set("uColor", rgba(m.color()));
    p.set("uMainTexST", glm::vec4(m.mainTextureScale(), m.mainTextureOffset()));
    const float power = 8.0f + 120.0f * m.smoothness();
    p.set("uSpecular", glm::vec2(power * 1.4426950f, m.smoothness() * 0.5f));
    for (const auto& [name, value] : m.floats()) p.set(name, value);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture() ? res->texture(*m.mainTexture()) : res->white());
    const bool coarse = m.mainTexture() && m.mainTexture()->detail() &&
                        detailTextures(frame->quality, m.mainTexture()->detailFrom()) == DetailTextures::Coarse;
    if (coarse != coarseDetailBound) {
        glBindSampler(0, coarse ? coarseDetailSampler : 0u);
        coarseDetailBound = coarse;
    }
}

void GlBackend::Impl::drawItems(std::vector<DrawItem>& items, bool opaque) {
    if (items.empty()) return;
    if (opaque) {
        batchFrontToBack(items, runs);
    } else {
        sortBackToFront(items);
        findRuns(items, runs);
    }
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
    const auto use = [&](GlProgram& p, std::uint32_t key, const Material& m) {
        if (&p != current) {
            prepareProgram(p, key);
            current = &p;
            currentMaterial = nullptr;
        }
        if (&m != currentMaterial) {
            setMaterial(p, m);
            currentMaterial = &m;
        }
    };
    const auto draw = [&](std::size_t indexCount, std::size_t firstIndex, std::size_t copies) {
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                                byteOffset(firstIndex * sizeof(std::uint32_t)), static_cast<GLsizei>(copies));
        const long long triangles = static_cast<long long>(indexCount / 3) * static_cast<long long>(copies);
        ++stats->drawCalls;
        stats->triangles += triangles;
        // A software rasterizer starts on what it was given only at a flush: handing it work every
        // few thousand triangles lets its threads shade while this one sets up the rest.
        if (softwareRaster && opaque && (unflushedTriangles += triangles) >= kFlushTriangles) {
            glFlush();
            unflushedTriangles = 0;
        }
    };
    for (const DrawRun& r : runs) {
        const DrawItem& d = items[r.first];
        std::uint32_t key = 0;
        GlProgram* p = programFor(d, key);
        if (!p) continue;
        const Submesh& sub = d.mesh->submeshes()[d.submesh];
        res->bindMesh(*d.mesh, r.first * GlResources::kInstanceStride);
        stats->instances += static_cast<int>(r.count);
        GlProgram* plain = nullptr;
        ShadowReach reach = ShadowReach::All;
        if ((key & kShadows) && r.count == 1 && sub.indexCount >= kSplitTriangles * 3) {
            reach = splitOf(d, sub);
            if (reach != ShadowReach::All) {
                // Building a variant leaves it in use: the one in use is then not known.
                const int built = programsBuilt;
                plain = meshProgram(withoutShadows(key));
                if (programsBuilt != built) current = nullptr;
            }
        }
        if (!plain || reach == ShadowReach::None) {
            if (plain) use(*plain, withoutShadows(key), *d.material);
            else use(*p, key, *d.material);
            draw(sub.indexCount, sub.firstIndex, r.count);
            continue;
        }
        // The VAO reads the split's indices for these draws, then its own again.
        const Split& split = splits[splitAt];
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, splitIndexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(split.indices.size() * sizeof(std::uint32_t)),
                     split.indices.data(), GL_STREAM_DRAW);
        use(*p, key, *d.material);
        draw(split.inside, 0, 1);
        use(*plain, withoutShadows(key), *d.material);
        draw(split.indices.size() - split.inside, split.inside, 1);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, res->indexBuffer(*d.mesh));
    }
    glDepthMask(GL_TRUE);
}

ShadowReach GlBackend::Impl::splitOf(const DrawItem& d, const Submesh& sub) {
    for (splitAt = 0; splitAt < splitCount; ++splitAt) {
        const Split& s = splits[splitAt];
        if (s.mesh == d.mesh && s.submesh == d.submesh && s.model == d.model) return s.reach;
    }
    if (splitCount == splits.size()) splits.emplace_back();
    Split& s = splits[splitAt = splitCount++];
    s.mesh = d.mesh;
    s.submesh = d.submesh;
    s.model = d.model;
    s.reach = splitAtShadowBox(*d.mesh, sub, d.model, sunBox, inBox, outOfBox);
    s.inside = inBox.size();
    s.indices.assign(inBox.begin(), inBox.end());
    s.indices.insert(s.indices.end(), outOfBox.begin(), outOfBox.end());
    return s.reach;
}

void GlBackend::Impl::setGrade(GlProgram& p, const CameraView& cam) {
    const ColorGrading& g = cam.effects.grade;
    p.set("uGrade", glm::vec4(g.exposure, g.contrast, g.saturation, g.vignette));
    p.set("uTint", rgb(g.tint));
    const glm::vec4 vp(cam.viewport);
    p.set("uGradeView", glm::vec4(vp.x, vp.y, 1.0f / std::max(vp.z, 1.0f), 1.0f / std::max(vp.w, 1.0f)));
}

void GlBackend::Impl::drawSky(const CameraView& cam) {
    const FrameDesc& f = *frame;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    GlProgram& program = cam.effects.gradeInShading ? skyGraded : sky;
    program.use();
    if (cam.effects.gradeInShading) setGrade(program, cam);
    program.set("uInvViewProj", glm::inverse(cam.projection * cam.view));
    program.set("uCameraPos", cam.position);
    program.set("uSkyTop", rgb(f.environment.skyTop));
    program.set("uSkyHorizon", rgb(f.environment.skyHorizon));
    program.set("uGround", rgb(f.environment.ambientGround) * 0.8f + rgb(f.environment.skyHorizon) * 0.2f);
    program.set("uSunDir", f.sun.direction);
    program.set("uSunColor", f.sun.present ? rgb(f.sun.color) * f.sun.intensity : glm::vec3(0.0f));
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void GlBackend::Impl::renderCamera(CameraView& cam, bool cleared) {
    const GLuint fbo = cam.target ? res->framebuffer(*cam.target) : sceneFbo;
    if (cam.keptId) renderKept(cam, fbo);
    else drawCamera(cam, fbo, cleared);
}

void GlBackend::Impl::renderKept(CameraView& cam, GLuint fbo) {
    const glm::ivec4 vp = cam.viewport;
    if (vp.z <= 0 || vp.w <= 0) return;
    KeptPicture& picture = kept[cam.keptId];
    picture.shown = frameNumber;
    const bool fresh = picture.target.size() != cam.keptSize;
    picture.target.ensure(cam.keptSize, 0, true);
    if (cam.redraw || fresh) {
        // Drawn as if its buffer were the whole target.
        const glm::ivec2 targetSize = cam.targetSize;
        cam.viewport = {0, 0, cam.keptSize.x, cam.keptSize.y};
        cam.targetSize = cam.keptSize;
        drawCamera(cam, picture.target.fbo(), false);
        cam.viewport = vp;
        cam.targetSize = targetSize;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    copy.use();
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, picture.target.texture());
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_SCISSOR_TEST);
    mark(&GlPassTimes::effects);
}

void GlBackend::Impl::drawCamera(CameraView& cam, GLuint fbo, bool cleared) {
    camera = &cam;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const glm::ivec4& vp = cam.viewport;
    if (vp.z <= 0 || vp.w <= 0) return;
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (cleared ? CameraClear::None : cam.clear) {
        // The sky fills every pixel the surfaces leave, so only depth needs clearing.
        case CameraClear::Sky: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Color:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, cam.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::None: break;
    }
    mark(&GlPassTimes::setup);
    cameraFeatures = cam.effects.gradeInShading ? kGraded : 0u;
    drawItems(cam.opaque, true);
    mark(&GlPassTimes::opaque);
    if (cam.clear == CameraClear::Sky) drawSky(cam);
    mark(&GlPassTimes::sky);
    drawItems(cam.transparent, false);
    particles.draw(cam.particles, cam.projection * cam.view, cam.position, *stats);
    cameraFeatures = 0u;
    mark(&GlPassTimes::transparent);
    if (cam.effects.any()) {
        const bool toWindow = effectsToWindow && fbo == scene.fbo();
        applyEffects(cam, fbo, toWindow ? scene.texture() : 0u, toWindow ? 0u : fbo);
        if (toWindow) sceneFbo = 0;
    }
    mark(&GlPassTimes::effects);
    glDisable(GL_SCISSOR_TEST);
}

void GlBackend::Impl::applyEffects(const CameraView& cam, GLuint fbo, GLuint drawn, GLuint out) {
    const glm::ivec2 size = cam.targetSize;
    const glm::ivec4& vp = cam.viewport;
    if (!drawn) {
        ping.ensure(size, 0, false);
        // Copy (and resolve, when multisampled) what the camera drew: a pass cannot read the
        // buffer it writes.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, ping.fbo());
        glBlitFramebuffer(vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, vp.x, vp.y, vp.x + vp.z, vp.y + vp.w, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    const bool postStage = cam.effects.grading || cam.effects.sharpen > 0.0f;
    const int stages = (postStage ? 1 : 0) + (cam.effects.mask ? 1 : 0);
    const glm::vec2 s(size);
    const glm::vec4 rect(static_cast<float>(vp.x) / s.x, static_cast<float>(vp.y) / s.y,
                         static_cast<float>(vp.x + vp.z) / s.x, static_cast<float>(vp.y + vp.w) / s.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    GLuint source = drawn ? drawn : ping.texture();
    int stage = 0;
    const auto target = [&]() {
        const bool last = ++stage == stages;
        if (!last) pong.ensure(size, 0, false);
        glBindFramebuffer(GL_FRAMEBUFFER, last ? out : pong.fbo());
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

void GlBackend::Impl::coverHidden(const FrameDesc& f) {
    // An effects pass reads the picture around each pixel (sharpening, a screen mask's bend).
    for (const CameraView& c : f.cameras)
        if (!c.target && c.effects.any()) return;
    hidden.clear();
    // The 2D layer lands on the 3D view's pixels one for one only when they are the same size.
    if (f.overlay && f.sceneSize == f.screenSize) opaqueOverlayRects(*f.overlay, f.screenSize.y, hidden);
    // A kept view's picture is copied over its viewport: what the screen cameras before it drew
    // there never shows, while nothing but other kept views comes after it.
    for (auto c = f.cameras.rbegin(); c != f.cameras.rend(); ++c) {
        if (c->target) continue;
        if (!c->keptId) break;
        if (c->viewport.z > 0 && c->viewport.w > 0) hidden.push_back(c->viewport);
    }
    if (hidden.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    if (gles) glClearDepthf(0.0f);
    else glClearDepth(0.0);
    for (const glm::ivec4& r : hidden) {
        glScissor(r.x, r.y, r.z, r.w);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    if (gles) glClearDepthf(1.0f);
    else glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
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
    for (GlProgram& p : overlays) {
        p.use();
        p.set("uScreen", glm::vec2(screen));
    }
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    bool used[kOverlayCount] = {};
    const auto draw = [&](std::size_t variant, std::uint32_t firstIndex, std::uint32_t indexCount) {
        overlays[variant].use();
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                       byteOffset(firstIndex * sizeof(std::uint32_t)));
        used[variant] = true;
        ++stats->drawCalls;
    };
    const auto slot = [](std::uint32_t variant) {
        return static_cast<std::size_t>(std::find(std::begin(kOverlayVariants), std::end(kOverlayVariants), variant) -
                                        std::begin(kOverlayVariants));
    };
    for (const UiBatch& b : list.batches()) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.texture ? res->texture(*b.texture) : res->white());
        bh::overlayRuns(list, b, overlayRuns);
        for (const OverlayRun& r : overlayRuns) draw(slot(r.variant), r.firstIndex, r.indexCount);
        ++stats->overlayBatches;
    }
    // Getting ready for a scene: every variant draws once, so none is built in the middle of play
    // when a screen first needs it.
    if (preparing)
        for (std::size_t v = 0; v < kOverlayCount; ++v)
            if (!used[v]) draw(v, list.batches().front().firstIndex, 6);
    glDisable(GL_BLEND);
}

void GlBackend::render(FrameDesc& f, RenderStats& stats) {
    Impl& m = *impl_;
    m.firstError = 0;
    glGetError();  // what came before is not ours
    if (m.timing) {
        glFinish();
        m.times = {};
        m.passStart = std::chrono::steady_clock::now();
    }
    m.frame = &f;
    m.stats = &stats;
    m.unflushedTriangles = 0;
    m.res->collect(++m.frameNumber);
    // The world is left-handed: a face turned to the camera winds clockwise on screen.
    glFrontFace(GL_CW);
    const int samples = m.usableSamples(f.quality.msaaSamples);
    m.samplesUsed = samples;
    // Unscaled and unsampled, the 3D view goes straight to the window: no copy at the end.
    const bool direct = samples == 0 && f.sceneSize == f.screenSize && m.windowHasDepth;
    const auto first = std::find_if(f.cameras.begin(), f.cameras.end(), [](const CameraView& c) { return !c.target; });
    // Drawn straight to the window, a camera's effects would first copy the whole picture out; drawn
    // into the scene texture, they read it there and write the window themselves.
    m.effectsToWindow = direct && first != f.cameras.end() && first->effects.any() && !first->keptId &&
                        first->viewport == glm::ivec4(0, 0, f.sceneSize.x, f.sceneSize.y);
    if (m.effectsToWindow) {
        m.scene.ensure(f.sceneSize, 0, true);
        m.sceneFbo = m.scene.fbo();
    } else if (direct) {
        m.sceneFbo = 0;
    } else if (samples > 0) {
        m.sceneMs.ensure(f.sceneSize, samples, true);
        m.sceneFbo = m.sceneMs.fbo();
    } else {
        m.scene.ensure(f.sceneSize, 0, true);
        m.sceneFbo = m.scene.fbo();
    }

    // The screen buffer is cleared first, for the first camera that draws to it (whatever that
    // camera does not clear itself starts black): a software rasterizer's threads then clear it
    // while this thread sets up the shadow pass.
    bool firstCleared = false;
    if (first != f.cameras.end()) {
        glBindFramebuffer(GL_FRAMEBUFFER, m.sceneFbo);
        glViewport(0, 0, f.sceneSize.x, f.sceneSize.y);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const bool full = first->viewport == glm::ivec4(0, 0, f.sceneSize.x, f.sceneSize.y);
        if (full && first->clear == CameraClear::Sky) {
            glClear(GL_DEPTH_BUFFER_BIT);
            firstCleared = true;
        } else if (full && first->clear == CameraClear::Color) {
            glClearColor(first->background.r, first->background.g, first->background.b, first->background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            firstCleared = true;
        } else {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        m.coverHidden(f);
        if (m.softwareRaster) glFlush();
    }

    m.shadowsThisFrame = f.sun.present && f.sun.shadows && !f.sun.casters.empty();
    m.shadowFeatures = m.shadowsThisFrame ? shadowKey(f.sun.filterTaps) : 0u;
    m.frameFeatures = (f.pointLights.empty() ? 0u : kPointLights) | (f.quality.specular ? kSpecular : 0u) |
                      (f.environment.fog ? kFog : 0u);
    m.frameFeatures |= (f.environment.filmic ? kFilmic : 0u) | (f.spotLights.empty() ? 0u : kSpotLights);
    if (m.shadowsThisFrame) {
        m.mark(&GlPassTimes::setup);
        m.renderShadows(f.sun);
        stats.shadowCasters = static_cast<int>(f.sun.casters.size());
        m.mark(&GlPassTimes::shadows);
    }
    bool toScreen = false;
    for (auto cam = f.cameras.begin(); cam != f.cameras.end(); ++cam) {
        m.renderCamera(*cam, cam == first && firstCleared);
        toScreen = toScreen || !cam->target;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, f.screenSize.x, f.screenSize.y);
    if (toScreen && !direct) {
        GLuint source = m.sceneFbo;
        // A multisampled buffer resolves straight into a window of its size; GLES wants formats
        // that match for that, so there it resolves into the scene buffer first.
        if (samples > 0 && (m.gles || f.sceneSize != f.screenSize)) {
            m.scene.ensure(f.sceneSize, 0, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m.sceneMs.fbo());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.scene.fbo());
            glBlitFramebuffer(0, 0, f.sceneSize.x, f.sceneSize.y, 0, 0, f.sceneSize.x, f.sceneSize.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = m.scene.fbo();
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, f.sceneSize.x, f.sceneSize.y, 0, 0, f.screenSize.x, f.screenSize.y, GL_COLOR_BUFFER_BIT,
                          f.sceneSize == f.screenSize ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else if (!toScreen) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    m.mark(&GlPassTimes::present);
    if (m.coarseDetailBound) {
        glBindSampler(0, 0u);  // the 2D layer filters its pictures as they ask
        m.coarseDetailBound = false;
    }
    if (f.overlay) m.drawOverlay(*f.overlay, f.screenSize);
    m.mark(&GlPassTimes::overlay);
    if (f.capture) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(f.screenSize.x) * static_cast<std::size_t>(f.screenSize.y) * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, f.screenSize.x, f.screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        m.capture.setFromBottomUp(f.screenSize.x, f.screenSize.y, rows.data());
        m.hasCapture = true;
    }
    m.mark(&GlPassTimes::readBack);
    if (!m.preparing) std::erase_if(m.kept, [&](const auto& k) { return k.second.shown != m.frameNumber; });
    glBindVertexArray(0);
    m.noteError();
    m.frame = nullptr;
    m.camera = nullptr;
    m.stats = nullptr;
}

// Hands each captured frame out once: after a success it returns false until render() has read
// back another. `out` is untouched when there is nothing to take.
bool GlBackend::takeCapture(CapturedImage& out) {
    if (!impl_->hasCapture) return false;
    out = std::move(impl_->capture);
    impl_->capture = {};
    impl_->hasCapture = false;
    return true;
}

}  // namespace bh
