#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/LodMeshes.h"
#include "platform/render/MaskEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sharpen.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

namespace bh {

namespace {

// The columns' squared lengths are compared and one root taken at the end. A sphere radius times
// this still encloses a mesh scaled unevenly: scales 1, 3 and 2 give sqrt(9) = 3.
float maxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

Color mixed(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a};
}

// The weights add up to 1, so white counts as 1 and green weighs most.
float luminance(const Color& c) { return c.r * 0.2126f + c.g * 0.7152f + c.b * 0.0722f; }

}  // namespace

// Folds one more directional light into the single sun the frame carries. It can be called once
// per extra light, because the result is again a sun with its strength in the colour and an
// intensity of 1. A white sun of intensity 1 and a white flash of 3 weigh 1 to 3 in direction and
// give the colour 4, 4, 4; k is then 0.75 and the ambient light rises by 0.45. The direction
// should come in normalized, or its length distorts the weights.
void addFlash(SunLight& sun, EnvironmentSettings& env, const glm::vec3& direction, const Color& color, float intensity) {
    if (intensity <= 0.0f) return;
    // The flash and the sun as one light: its direction leans towards the brighter of the two.
    const float sunWeight = sun.present ? luminance(sun.color) * sun.intensity : 0.0f;
    const float flashWeight = luminance(color) * intensity;
    const glm::vec3 lit = (sun.present ? sun.direction * sunWeight : glm::vec3(0.0f)) + direction * flashWeight;
    // Opposite lights of equal weight cancel out, and normalizing a zero vector gives no usable
    // direction; the earlier direction then stays.
    if (glm::length(lit) > 1e-4f) sun.direction = glm::normalize(lit);
    const float si = sun.present ? sun.intensity : 0.0f;
    const Color base = sun.present ? sun.color : Color{0.0f, 0.0f, 0.0f, 1.0f};
    // Both strengths are multiplied into the colour, whose channels may pass 1. That is why
    // intensity must become 1 afterwards, or the sun's own strength would count twice.
    sun.color = {base.r * si + color.r * intensity, base.g * si + color.g * intensity, base.b * si + color.b * intensity, 1.0f};
    sun.intensity = 1.0f;
    sun.present = true;
    // The sky lights up with it, the horizon and the fog a little less, and the ambient light
    // brightens what the flash itself does not reach.
    const float k = std::clamp(intensity * 0.25f, 0.0f, 0.8f);
    env.skyTop = mixed(env.skyTop, color, k);
    env.skyHorizon = mixed(env.skyHorizon, color, k * 0.8f);
    env.fogColor = mixed(env.fogColor, color, k * 0.6f);
    // Unlike k, which stops at 0.8 from an intensity of 3.2 on, this share grows without a limit.
    const float a = intensity * 0.15f;
    env.ambientSky = {env.ambientSky.r + color.r * a, env.ambientSky.g + color.g * a, env.ambientSky.b + color.b * a, 1.0f};
}

// The window may be null: the size then comes from screenSize_ and no swap takes place. The
// default material stands in wherever a submesh has none, and shadow casters are drawn with it
// too.
RenderSystem::RenderSystem(Runtime& runtime, RenderBackend& backend, Window* window)
    : runtime_(runtime), backend_(backend), window_(window),
      defaultMaterial_(Material::create(ShaderKind::Lit, {0.7f, 0.7f, 0.7f, 1.0f}, "default")) {}

RenderSystem::~RenderSystem() = default;

glm::ivec2 RenderSystem::screenSize() const { return window_ ? window_->drawableSize() : screenSize_; }

// Painters are held as plain pointers and called in every frame, so one must be removed before it
// is destroyed. Removing one that is not in the list changes nothing. It must not be called from
// inside paintOverlay, since the list is being walked then.
void RenderSystem::removeOverlayPainter(OverlayPainter& painter) {
    painters_.erase(std::remove(painters_.begin(), painters_.end(), &painter), painters_.end());
}

// Hands a finished capture over once: a second call returns false until another capture is ready.
// On false, out is left as it was.
bool RenderSystem::takeCapture(CapturedImage& out) {
    if (!captureReady_) return false;
    out = std::move(capture_);
    capture_ = {};
    captureReady_ = false;
    return true;
}

// Only notes the path; the file is written in the next renderNow. A second request before then
// replaces the first, and an empty path means no screenshot.
void RenderSystem::requestScreenshot(std::string path) {
    screenshotPath_ = std::move(path);
    screenshotError_.clear();
}

void RenderSystem::endFrame(float) { renderNow(); }

void RenderSystem::renderNow() {
    // Reset before gather, which already counts culled objects and particles into it.
    stats_ = {};
    gather(runtime_.scene());
    const glm::ivec2 screen = frame_.screenSize;
    // Painters run after gather because the screen size they lay out for is taken from the frame
    // just gathered.
    for (OverlayPainter* p : painters_) p->paintOverlay(overlay_, screen);
    frame_.overlay = &overlay_;
    const bool wantScreenshot = !screenshotPath_.empty();
    // A capture and a screenshot may be asked for in the same frame; both are served from one
    // image.
    frame_.capture = captureRequested_ || wantScreenshot;
    stats_.cameras = static_cast<int>(frame_.cameras.size());
    backend_.render(frame_, stats_);
    if (frame_.capture) {
        CapturedImage img;
        const bool got = backend_.takeCapture(img);
        if (wantScreenshot) {
            // writePng returns an error text, empty on success, and the log line below depends on
            // that.
            screenshotError_ = got ? img.writePng(screenshotPath_)
                                   : screenshotPath_ + ": the " + backend_.name() + " renderer has no pixels to save";
            runtime_.log().write(screenshotError_.empty() ? "screenshot written: " + screenshotPath_
                                                          : "screenshot failed: " + screenshotError_);
            screenshotPath_.clear();
        }
        // The image is moved away here, so the screenshot has to be written before. If the backend
        // had no pixels, the request is dropped rather than repeated in the next frame.
        if (captureRequested_ && got) {
            capture_ = std::move(img);
            captureReady_ = true;
        }
        captureRequested_ = false;
    }
    if (window_) window_->swap();
    // frame_.overlay points at this list, so it can be emptied only once the backend has drawn it;
    // otherwise the next frame would add to the old contents.
    overlay_.clear();
}

void RenderSystem::prepare(const Scene& scene) {
    const QualityLevel& q = settings_.quality();
    FrameDesc& f = prepared_;
    f = {};
    f.screenSize = glm::max(screenSize(), glm::ivec2(1));
    f.sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(f.screenSize) * settings_.renderScale())), glm::ivec2(1));
    f.quality = q;

    // What the scene holds, switched on or not (what is off now may come on later).
    struct Look {
        const Material* material;
        bool transparent;
        bool operator==(const Look&) const = default;
    };
    std::vector<Look> looks;
    // Keeps the first material of each distinct look and skips the rest: two untextured opaque Lit
    // materials that differ in colour make one entry. Null stands for the default material, as it
    // does when drawing.
    const auto addLook = [&](const Material* m) {
        const Material& mat = m ? *m : *defaultMaterial_;
        // Materials differ to the programs only by shader, texture and blending.
        for (const Look& l : looks)
            if (l.material->shader() == mat.shader() && !l.material->mainTexture() == !mat.mainTexture() &&
                l.transparent == mat.transparent() &&
                (!mat.mainTexture() || (l.material->mainTexture()->filter() == mat.mainTexture()->filter() &&
                                        l.material->mainTexture()->wrap() == mat.mainTexture()->wrap())))
                return;
        looks.push_back({&mat, mat.transparent()});
    };
    addLook(nullptr);  // a renderer without a material, and what most surfaces are
    // A lit surface with a picture: signs and labels get theirs as their objects are created,
    // which a scene built behind the loading screen has not done yet.
    static const std::shared_ptr<Material> pictured = [] {
        auto m = Material::create(ShaderKind::Lit, {1, 1, 1, 1}, "pictured stand-in");
        // The look compares a texture only by its presence, filter and wrap, so one pixel is
        // enough.
        m->setMainTexture(std::make_shared<Texture>(1, 1));
        return m;
    }();
    addLook(pictured.get());
    bool pointLights = false, spotLights = false, sunShadows = false, grading = false, sharpen = false, particles = false;
    const Light* sun = nullptr;
    const Material* mask = nullptr;
    for (const auto& o : scene.objects())
        for (const auto& c : o->components()) {
            if (const auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
                // Each submesh can have its own material, so all of them are looked at.
                if (r->mesh())
                    for (std::uint32_t s = 0; s < r->mesh()->submeshes().size(); ++s) addLook(r->materialForSubmesh(s));
            } else if (const auto* l = dynamic_cast<const Light*>(c.get())) {
                // As in gatherSun, the first directional light found is the sun.
                if (l->type() == LightType::Point) pointLights = true;
                else if (l->type() == LightType::Spot) spotLights = true;
                else if (!sun) sun = l;
            } else if (const auto* e = dynamic_cast<const Environment*>(c.get())) {
                // With several environments in the scene, the last one visited counts here.
                f.environment = e->settings();
            } else if (dynamic_cast<const PostProcessing*>(c.get())) {
                grading = true;
            } else if (dynamic_cast<const Sharpen*>(c.get())) {
                sharpen = true;
            } else if (const auto* m = dynamic_cast<const MaskEffect*>(c.get()); m && m->material()) {
                mask = m->material().get();
            } else if (dynamic_cast<const ParticleEmitter*>(c.get())) {
                particles = true;
            }
        }
    if (sun) {
        f.sun.present = true;
        // Shadows need both the light's own switch and the quality level's. No main camera is
        // asked for, unlike in gatherSun, as one may appear later.
        f.sun.shadows = sunShadows = sun->shadows() && q.shadows;
        f.sun.shadowResolution = settings_.shadowResolution();
        f.sun.filterTaps = q.shadowTaps;
        f.sun.shadowViewProjection = glm::orthoLH_NO(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);
    }
    // One lamp is enough to bring in the point light variants. With a budget of 0
    // gatherPointLights never passes any on, so none is prepared.
    if (pointLights && q.pointLights > 0) f.pointLights.push_back({glm::vec3(0.0f, 0.0f, 1.0f), Color{}, 1.0f, 10.0f});
    if (spotLights) f.spotLights.push_back({});

    // The key lists what was found, for example "2 s2048 f 1280x720" for level 2, sun shadows at
    // 2048 and fog, followed by the looks. A new feature that needs variants of its own has to be
    // added here as well, or a scene differing only in it stops at the comparison below.
    std::string need = std::to_string(q.level) + (sunShadows ? " s" + std::to_string(f.sun.shadowResolution) : "") +
                       (pointLights ? " p" : "") + (spotLights ? " l" : "") + (f.environment.filmic ? " t" : "") + (f.environment.fog ? " f" : "") + (grading ? " g" : "") +
                       (sharpen ? " h" : "") + (particles ? " r" : "") + (mask ? " m" + std::to_string(static_cast<int>(mask->shader())) : "") +
                       " " + std::to_string(f.sceneSize.x) + "x" + std::to_string(f.sceneSize.y);
    for (const Look& l : looks)
        need += " " + std::to_string(static_cast<int>(l.material->shader())) + (l.material->mainTexture() ? "t" : "") +
                (l.transparent ? "b" : "");
    if (need == preparedFor_) return;
    preparedFor_ = need;

    // One stand-in per look, shadowed and not, filling one pixel of a view as the main camera
    // draws and one as a kept view (a mirror) does; a camera with image effects covers the screen,
    // as the main one does, with nothing in front of its sky.
    if (!standIn_) {
        standIn_ = std::make_shared<Mesh>("stand-in");
        // At distance 2 a 60-degree view reaches only about 1.15 to each side, so this triangle
        // covers it fully. Its normal points back along z, towards the viewer.
        standIn_->addSubmesh({{{-50, -50, 2}, {0, 0, -1}, {0, 0}}, {{0, 50, 2}, {0, 0, -1}, {0.5f, 1}}, {{50, -50, 2}, {0, 0, -1}, {1, 0}}},
                             {0, 1, 2});
    }
    // Static, so that repeated calls reuse one kept view instead of reserving another id each
    // time.
    static const std::uint64_t standInId = Camera::reserveId();
    // Adds one camera to the prepared frame. With effects its viewport covers the whole scene
    // size, otherwise a single pixel; a kept view gets an id and a picture of one pixel.
    const auto addView = [&](bool withEffects, bool withItems, bool kept) {
        CameraView& v = f.cameras.emplace_back();
        v.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
        v.targetSize = f.sceneSize;
        v.viewport = withEffects ? glm::ivec4(0, 0, f.sceneSize.x, f.sceneSize.y) : glm::ivec4(0, 0, 1, 1);
        if (kept) {
            v.keptId = standInId;
            v.keptSize = {1, 1};
        }
        if (withEffects) {
            v.effects.grading = grading && settings_.postProcessing();
            // gatherCamera passes on strengths above 0 only, so 0 means no sharpening and 0.5
            // stands for any that is switched on.
            v.effects.sharpen = sharpen ? 0.5f : 0.0f;
            v.effects.mask = mask;
            foldEffectsInto(v.effects, q.effectsPass);
            // Graded in the shaders, its surfaces and sky need variants of their own.
            withItems = withItems || v.effects.gradeInShading;
        }
        if (!withItems) return;
        // gatherCamera leaves particles out of kept views too, so that combination does not occur
        // in play.
        if (particles && !kept) {
            ParticleDraw& d = v.particles.emplace_back();
            d.count = 1;
            d.center = glm::vec3(0.0f, 0.0f, 2.0f);
        }
        for (const Look& l : looks)
            for (int shaded = 0; shaded <= (sunShadows ? 1 : 0); ++shaded) {
                // Three looks under a shadowed sun give six items, one lit plainly and one in
                // shadow range for each; without sun shadows there are three.
                DrawItem item{standIn_.get(), 0, l.material, glm::mat4(1.0f), 2.0f, shaded == 1};
                (l.transparent ? v.transparent : v.opaque).push_back(item);
            }
    };
    if (grading || sharpen || mask) addView(true, false, false);
    addView(false, true, false);
    addView(false, true, true);
    // The caster uses the default material, as the casters of gatherSun do.
    if (sunShadows) f.sun.casters.push_back({standIn_.get(), 0, defaultMaterial_.get(), glm::mat4(1.0f), 0.0f, true});
    // The current scene's 2D layer as it would be drawn now: fonts and pictures load on first use.
    preparedOverlay_.clear();
    for (OverlayPainter* p : painters_) p->paintOverlay(preparedOverlay_, f.screenSize);
    // Keeps the 2D layer from being empty when no painter adds anything.
    preparedOverlay_.rect({0, 0, 1, 1}, {});
    f.overlay = &preparedOverlay_;
    // Lamps switch on and off in play (the head lights' beam at dusk, lit lamps by day): the
    // variants with and without each kind of light the scene holds, so none is built mid-play.
    const std::vector<PointLightDesc> points = f.pointLights;
    // Copies, because the loop below overwrites both lists in f. With both kinds of lamps the
    // backend is called four times, with one kind twice, and with neither once.
    const std::vector<SpotLightDesc> spots = f.spotLights;
    for (int withPoints = 0; withPoints <= (points.empty() ? 0 : 1); ++withPoints)
        for (int withSpots = 0; withSpots <= (spots.empty() ? 0 : 1); ++withSpots) {
            f.pointLights = withPoints ? points : std::vector<PointLightDesc>{};
            f.spotLights = withSpots ? spots : std::vector<SpotLightDesc>{};
            backend_.prepare(f);
        }
}

// Builds frame_ from the scene; a null scene, or one without a render world, gives a frame with no
// cameras. The frame number goes up first because redrawKept and the clean-up of kept_ compare
// against it.
void RenderSystem::gather(Scene* scene) {
    ++frameNumber_;
    const glm::ivec2 screen = glm::max(screenSize(), glm::ivec2(1));
    frame_.screenSize = screen;
    const float scale = settings_.renderScale();
    frame_.sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
    frame_.quality = settings_.quality();
    frame_.environment = {};
    frame_.sun.present = false;
    frame_.sun.casters.clear();
    frame_.pointLights.clear();
    frame_.spotLights.clear();
    // The lists are emptied but the views stay, so their memory is used again. A kept view that is
    // not redrawn relies on this, as gatherCamera returns before filling them.
    for (CameraView& v : frame_.cameras) {
        v.opaque.clear();
        v.transparent.clear();
        v.particles.clear();
    }
    RenderWorld* world = scene ? RenderWorld::find(*scene) : nullptr;
    if (!world) {
        frame_.cameras.clear();
        return;
    }
    if (const Environment* env = world->environment()) frame_.environment = env->settings();
    // Has to come before any world matrix is taken below, since drawOffset reads what this fills.
    gatherDrawOffsets(*scene);

    // Every moving renderer's world matrix and bounding sphere, once for all cameras; static
    // ones keep theirs in the grid.
    const auto& renderers = world->movingRenderers();
    // cache_[i] belongs to movingRenderers()[i] until this gather ends. A renderer without a mesh
    // may keep an old centre and radius, which does no harm because the draw and caster steps
    // leave on a null mesh.
    cache_.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const MeshRenderer& r = *renderers[i];
        RendererCache& c = cache_[i];
        c.model = r.transform().localToWorld();
        c.offset = drawOffset(r.transform());
        // The offset is in world space, so it goes on the left, after the object's own matrix.
        if (c.offset) c.model = *c.offset * c.model;
        if (r.mesh()) {
            const Bounds& b = r.mesh()->bounds();
            c.center = glm::vec3(c.model * glm::vec4(b.center(), 1.0f));
            // The longest axis scale keeps the sphere large enough: extents of 3, 4, 0 with a
            // scale of 2 give 5 * 2 = 10.
            c.radius = glm::length(b.extents()) * maxScale(c.model);
        }
    }

    // The sun first: the cameras' lists mark what lies in its shadow box.
    Camera* main = Camera::main(*scene);
    gatherSun(*world, main);

    // Sorted as a copy, so the world's own order stays. The sort is stable: cameras of equal depth
    // keep that order from frame to frame.
    std::vector<Camera*> cams(world->cameras().begin(), world->cameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    frame_.cameras.resize(cams.size());
    for (std::size_t i = 0; i < cams.size(); ++i) gatherCamera(*cams[i], frame_.cameras[i], *world);

    gatherPointLights(*world, main ? main->transform().position() : glm::vec3(0.0f));
    gatherSpotLights(*world, main ? main->transform().position() : glm::vec3(0.0f));
    // Runs after all lists are built, because it takes renderers out of the set that cache_ is
    // matched to.
    settle(*world);
    // A camera that did not ask for its kept picture in this frame is forgotten; when it comes
    // back it counts as new and is drawn at once.
    std::erase_if(kept_, [&](const auto& k) { return k.second.seenFrame != frameNumber_; });
}

// The first frame after a change only records the new state and sets the count to 0. Each later
// frame without a change adds one, and at kSettleFrames the renderer is handed to the static grid
// with the matrix and sphere from cache_.
void RenderSystem::settle(RenderWorld& world) {
    // What stood still for a while and hangs under no stepped object goes into the static grid,
    // from the next frame on; the grid's watch sends it back the moment it moves.
    settled_.clear();
    bodies_.clear();
    bool bodiesKnown = false;
    const auto& renderers = world.movingRenderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer& r = *renderers[i];
        MeshRenderer::StaticState& s = r.staticState();
        const Mesh* mesh = r.mesh().get();
        const std::uint64_t changes = r.transform().worldChanges();
        const std::uint64_t revision = mesh ? mesh->revision() : 0;
        // A renderer drawn away from its true place still counts as moving, or the offset matrix
        // would be stored as its resting one. A new mesh or mesh revision counts as a change too,
        // as it can alter the bounds.
        if (cache_[i].offset || changes != s.changes || mesh != s.mesh || revision != s.meshRevision) {
            s.changes = changes;
            s.mesh = mesh;
            s.meshRevision = revision;
            s.stillFrames = 0;
            s.underBody = false;
            continue;
        }
        // The order matters: the count rises only for renderers that have a mesh and are not known
        // to hang under a stepped object. The latter are not looked up again until they change.
        if (s.underBody || !mesh || ++s.stillFrames < kSettleFrames) continue;
        // The set is built at most once per call, and only when some renderer has rested long
        // enough to need it.
        if (!bodiesKnown) {
            for (const SteppedPose& p : poses_) bodies_.insert(p.transform);
            bodiesKnown = true;
        }
        // The whole parent chain is checked, because a part resting on a body starts moving as
        // soon as that body does.
        for (const Transform* t = &r.transform(); t && !s.underBody; t = t->parent()) s.underBody = bodies_.count(t) != 0;
        if (!s.underBody) settled_.push_back(i);
    }
    // The indices pair renderers with cache_, so this loop depends on the moving list keeping its
    // order while it runs.
    for (std::size_t i : settled_) world.makeStatic(*renderers[i], cache_[i].model, cache_[i].center, cache_[i].radius);
}

// Sorts one renderer into a view's opaque or transparent list, one item per submesh. It is shared
// by moving and static renderers; the caller has already tested the sphere against the frustum.
void RenderSystem::addDrawItems(CameraView& view, const CameraCull& cull, const MeshRenderer& r, const glm::mat4& model,
                                const glm::vec3& center, float radius) {
    const QualityLevel& q = frame_.quality;
    const Mesh* mesh = r.mesh().get();
    if (!mesh || mesh->submeshes().empty()) return;
    const int layer = r.gameObject().layer();
    // Layers outside 0 to 31 have no bit in the mask, so they are drawn by every camera; shifting
    // by them would be undefined.
    if (layer >= 0 && layer < 32 && !(cull.mask & (1u << layer))) return;
    // Depth is measured along the view direction, unlike distance below. A radius of 0.1 at depth
    // 50 with tanHalf 0.5 fills 0.1 / 25 = 0.004 of half the view's height and is dropped if the
    // level's limit is 0.005. Objects whose sphere reaches the camera's plane are never dropped
    // this way.
    const float depth = glm::dot(center - view.position, cull.forward);
    if (q.smallObjectCull > 0.0f && depth > radius && radius / (depth * cull.tanHalf) < q.smallObjectCull) {
        ++stats_.culled;
        return;
    }
    const float distance = glm::length(center - view.position);
    // The nearest point of the sphere counts for the shadow distance, so a large object takes
    // shadows as soon as part of it is in range.
    const bool shaded = cull.shadows && r.receiveShadows() && distance - radius <= cull.shadowDistance &&
                        cull.shadowBox.intersectsSphere(center, radius);
    // Far away a coarser mesh does. What takes the sun's shadows is drawn with the mesh that casts
    // them (picked as the main view would), or a finer surface would lie inside its own shadow.
    if (!mesh->lods().empty()) mesh = shaded ? &casterMesh(*mesh, center, radius)
                                             : &mesh->forPixels(radius / std::max(distance, 1e-3f) * cull.pixelsPerRadian);
    // Materials are looked up by the submesh index of the chosen mesh, so a coarser mesh must keep
    // the order of the full one.
    for (std::uint32_t s = 0; s < mesh->submeshes().size(); ++s) {
        const Material* m = r.materialForSubmesh(s);
        if (!m) m = defaultMaterial_.get();
        DrawItem item{mesh, s, m, model, distance, shaded};
        (m->transparent() ? view.transparent : view.opaque).push_back(item);
    }
}

// Decides whether a kept view is drawn anew in this frame. A new or resized one is drawn at once;
// otherwise its turn comes by id. With an interval of 4, id 1 is due in frames 3, 7 and 11, and id
// 2 in frames 2, 6 and 10. The interval must be at least 1, as it is a divisor.
bool RenderSystem::redrawKept(const Camera& camera, const glm::ivec2& size) {
    auto [at, added] = kept_.try_emplace(camera.id());
    KeptView& k = at->second;
    // Noted even when nothing is redrawn, or gather would throw the entry away at the end of the
    // frame.
    k.seenFrame = frameNumber_;
    // Views of the same rate take turns by their ids, so their cost spreads over the frames.
    const std::int64_t interval = camera.updateInterval();
    const bool due = (frameNumber_ + static_cast<std::int64_t>(camera.id())) % interval == 0 ||
                     frameNumber_ - k.drawnFrame >= interval;
    if (!added && k.size == size && !due) return false;
    k.size = size;
    k.drawnFrame = frameNumber_;
    return true;
}

// Fills one view: target, matrices, effects, then the draw lists. It must follow gatherSun, whose
// shadow box and flags it reads, and the filling of cache_.
void RenderSystem::gatherCamera(Camera& camera, CameraView& view, const RenderWorld& world) {
    const QualityLevel& q = frame_.quality;
    view.target = camera.targetTexture().get();
    view.targetSize = view.target ? glm::ivec2(view.target->width(), view.target->height()) : frame_.sceneSize;
    view.viewport = camera.pixelViewport(view.targetSize);
    // A viewport of no height gives an aspect of 1 instead of a division by zero.
    const float aspect = view.viewport.w > 0 ? static_cast<float>(view.viewport.z) / static_cast<float>(view.viewport.w) : 1.0f;
    view.view = camera.viewMatrix();
    view.projection = camera.projectionMatrix(aspect);
    view.position = camera.transform().position();
    glm::vec3 forward = camera.transform().forward();
    // A camera that rides on a stepped object (the cabin view) moves with it.
    const glm::mat4* offset = drawOffset(camera.transform());
    if (offset) {
        // The offset O moves the camera's world matrix C to O * C, and the inverse of that is the
        // old view matrix times the inverse of O.
        view.view = view.view * glm::inverse(*offset);
        view.position = glm::vec3(*offset * glm::vec4(view.position, 1.0f));
        // Only the rotation part applies, because a direction must not be shifted.
        forward = glm::mat3(*offset) * forward;
    }
    view.clear = camera.clear();
    view.background = camera.background();
    view.keptId = 0;
    view.redraw = true;
    if (camera.keepsPicture() && view.viewport.z > 0 && view.viewport.w > 0) {
        view.keptId = camera.id();
        // A viewport of 400x300 at scale 0.5 keeps a picture of 200x150; neither side falls below
        // one pixel.
        view.keptSize = glm::max(glm::ivec2(glm::round(glm::vec2(view.viewport.z, view.viewport.w) * camera.resolutionScale())),
                                 glm::ivec2(1));
        view.redraw = redrawKept(camera, view.keptSize);
    }

    view.effects = {};
    if (!view.redraw) return;  // the kept picture shows again: nothing to gather
    const GameObject& o = camera.gameObject();
    if (const auto* pp = o.getComponent<PostProcessing>(); pp && pp->enabled() && settings_.postProcessing()) {
        view.effects.grading = true;
        view.effects.grade = pp->grading();
    }
    if (const auto* sh = o.getComponent<Sharpen>(); sh && sh->enabled() && sh->strength() > 0.0f)
        view.effects.sharpen = sh->strength();
    if (const auto* mask = o.getComponent<MaskEffect>(); mask && mask->enabled() && mask->material())
        view.effects.mask = mask->material().get();
    // Comes after all the effects are set, since it works on the whole set.
    foldEffectsInto(view.effects, q.effectsPass);

    // Culling uses a far plane pulled in by the quality level's draw distance.
    const float cullFar = std::max(camera.nearClip() * 2.0f, camera.farClip() * q.drawDistance);
    const glm::mat4 cullProj =
        glm::perspectiveLH_NO(glm::radians(camera.fieldOfView()), std::max(aspect, 1e-4f), camera.nearClip(), cullFar);
    const Frustum frustum(cullProj * view.view);
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const CameraCull cull{frustum,
                          Frustum(frame_.sun.shadowViewProjection),
                          forward,
                          tanHalf,
                          // Projected radius in pixels per radian of angular size, with the level's bias.
                          static_cast<float>(view.viewport.w) * 0.5f / std::max(tanHalf, 1e-4f) * lodPixelScale(q.level),
                          camera.cullingMask(),
                          frame_.sun.present && frame_.sun.shadows,
                          camera.shadowDistance()};

    const auto& renderers = world.movingRenderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const RendererCache& c = cache_[i];
        // Only renderers that have something to draw count as culled.
        if (!frustum.intersectsSphere(c.center, c.radius)) {
            if (renderers[i]->mesh() && !renderers[i]->mesh()->submeshes().empty()) ++stats_.culled;
            continue;
        }
        addDrawItems(view, cull, *renderers[i], c.model, c.center, c.radius);
    }
    const StaticRenderGrid::SmallCull small{view.position, forward, tanHalf, q.smallObjectCull};
    // The right side runs to its end before the sum is taken, so what addDrawItems adds to the
    // same counter meanwhile is kept.
    stats_.culled += static_cast<int>(world.staticRenderers().query(frustum, small, [&](const StaticRenderGrid::Entry& e) {
        addDrawItems(view, cull, *e.renderer, e.model, e.center, e.radius);
    }));
    // Mirrors and pictures drawn into textures leave the weather out: it is the cost of a view.
    if (!view.keptId && !view.target) gatherParticles(view, camera.cullingMask(), world);
}

// Emitters share one budget per view in their listed order. With a budget of 1000 and a share of
// 0.5, emitters of 1500 and 800 get 750 and the remaining 250, and later ones get nothing.
void RenderSystem::gatherParticles(CameraView& view, std::uint32_t mask, const RenderWorld& world) {
    const int level = frame_.quality.level;
    int budget = ParticleEmitter::frameBudget(level);
    const float share = ParticleEmitter::qualityShare(level);
    // Wrapped, so float precision holds up over a long session (a jump every 10 minutes).
    const float time = static_cast<float>(std::fmod(runtime_.time().time(), 600.0));
    for (const ParticleEmitter* e : world.particleEmitters()) {
        if (!e || !e->enabled() || budget <= 0) continue;
        const int layer = e->gameObject().layer();
        if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
        const int count = std::min(budget, static_cast<int>(std::lround(static_cast<float>(e->count()) * share)));
        if (count <= 0) continue;
        budget -= count;
        ParticleDraw& d = view.particles.emplace_back();
        d.shape = static_cast<int>(e->shape());
        d.count = count;
        // A following emitter sits at the view's position, which already holds any stepped offset;
        // that is why the offset below is for the others only.
        d.center = e->followCamera() ? view.position : e->transform().position();
        d.up = e->transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        if (!e->followCamera())
            if (const glm::mat4* offset = drawOffset(e->transform())) {
                d.center = glm::vec3(*offset * glm::vec4(d.center, 1.0f));
                d.up = glm::mat3(*offset) * d.up;
            }
        // An emitter tilted more than about 78 degrees from upright is treated as upright.
        if (d.up.y < 0.2f) d.up = glm::vec3(0.0f, 1.0f, 0.0f);
        d.size = glm::max(e->size(), glm::vec3(0.01f));
        d.velocity = e->velocity();
        d.width = e->width();
        d.streakTime = e->streakTime();
        d.drift = e->drift();
        // Size and lifetime are kept above zero, so later steps do not get an empty box or a zero
        // time span.
        d.lifetime = std::max(e->lifetime(), 0.01f);
        d.color = e->color();
        d.nearFade = e->nearFade();
        d.edgeFade = std::clamp(e->edgeFade(), 0.0f, 1.0f);
        d.time = time;
        stats_.particles += count;
    }
}

// Takes the first directional light as the sun, folds the others in as flashes, then places the
// shadow box and lists its casters. Without a directional light it leaves present false; shadows
// may then still hold the last frame's value, so readers check present first.
void RenderSystem::gatherSun(const RenderWorld& world, const Camera* main) {
    SunLight& sun = frame_.sun;
    const Light* light = nullptr;
    for (const Light* l : world.lights())
        if (l->type() == LightType::Directional) {
            light = l;
            break;
        }
    if (!light) return;
    const QualityLevel& q = frame_.quality;
    sun.present = true;
    sun.direction = glm::normalize(light->transform().forward());
    sun.color = light->color();
    sun.intensity = light->intensity();
    sun.shadowStrength = light->shadowStrength();
    for (const Light* l : world.lights())
        if (l != light && l->type() == LightType::Directional)
            addFlash(sun, frame_.environment, glm::normalize(l->transform().forward()), l->color(), l->intensity());
    // The box is placed around the main camera's view, so without that camera there are no
    // shadows. The flashes come before, as they can turn the direction the box follows.
    sun.shadows = light->shadows() && q.shadows && main;
    sun.shadowResolution = settings_.shadowResolution();
    sun.filterTaps = q.shadowTaps;
    if (!sun.shadows) return;

    // A box around the part of the view nearest the camera, snapped to whole shadow texels so
    // that shadows do not crawl as the camera moves.
    const float radius = q.shadowDistance * 0.5f;
    const glm::vec3 camPos = main->transform().position();
    // The box starts at the camera and ends at the shadow distance: for 80 the radius is 40, and
    // the centre lies 40 ahead.
    const glm::vec3 centre = camPos + main->transform().forward() * radius;
    // A look-at matrix needs an up vector that is not parallel to its direction, so a nearly
    // vertical sun uses z.
    const glm::vec3 up = std::abs(sun.direction.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye is at the origin, so this matrix only rotates. The texel grid below therefore stays
    // fixed in the world while the camera moves.
    glm::mat4 lightView = glm::lookAtLH(glm::vec3(0.0f), sun.direction, up);
    glm::vec3 inLight = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    // A radius of 40 at a resolution of 2048 gives texels of 80 / 2048, about 0.039 units, and the
    // centre moves in steps of that size.
    const float texel = 2.0f * radius / static_cast<float>(sun.shadowResolution);
    inLight.x = std::floor(inLight.x / texel) * texel;
    inLight.y = std::floor(inLight.y / texel) * texel;
    const glm::vec3 snapped = glm::vec3(glm::inverse(lightView) * glm::vec4(inLight, 1.0f));
    const float reach = radius * 4.0f;  // casters up-sun of the box still throw shadows into it
    const glm::vec3 eye = snapped - sun.direction * reach;
    lightView = glm::lookAtLH(eye, snapped, up);
    // For a radius of 40 the eye is 160 up-sun of the centre and the far plane at 240, which
    // leaves 80 behind the centre.
    const glm::mat4 lightProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, reach + radius * 2.0f);
    sun.shadowViewProjection = lightProj * lightView;

    const Frustum box(sun.shadowViewProjection);
    // A caster is as coarse as the main view would draw it: its shadow is about its size on
    // screen.
    const float mainTanHalf = std::tan(glm::radians(main->fieldOfView()) * 0.5f);
    // Set before the first caster is added, as casterMesh reads both values. addDrawItems reads
    // them later in the same frame and so picks the same mesh for a shaded surface.
    casterEye_ = camPos;
    casterPixelsPerRadian_ =
        static_cast<float>(frame_.sceneSize.y) * 0.5f / std::max(mainTanHalf, 1e-4f) * lodPixelScale(q.level);
    const auto addCaster = [&](const MeshRenderer& r, const glm::mat4& model, const glm::vec3& center, float size) {
        const Mesh* mesh = r.mesh().get();
        if (!r.castShadows() || !mesh || mesh->submeshes().empty()) return;
        if (!mesh->lods().empty()) mesh = &casterMesh(*mesh, center, size);
        // Casters share one depth-only material: batching by mesh alone, and a mesh whose
        // submeshes all cast and lie one after another in its indices is one draw.
        const auto& subs = mesh->submeshes();
        // Index ranges of 0 to 36 and 36 to 48 join into one draw; a gap, or a transparent
        // submesh, leads to single draws. A mesh with one submesh gains nothing and takes the loop
        // below.
        bool whole = subs.size() > 1;
        for (std::uint32_t s = 0; s < subs.size() && whole; ++s) {
            const Material* m = r.materialForSubmesh(s);
            whole = !(m && m->transparent()) && subs[s].firstIndex == (s == 0 ? 0u : subs[s - 1].firstIndex + subs[s - 1].indexCount);
        }
        if (whole) {
            sun.casters.push_back({mesh, DrawItem::kWholeMesh, defaultMaterial_.get(), model, 0.0f, true});
            return;
        }
        for (std::uint32_t s = 0; s < subs.size(); ++s) {
            const Material* m = r.materialForSubmesh(s);
            // Transparent submeshes cast no shadow, while those without a material count as
            // opaque.
            if (m && m->transparent()) continue;
            sun.casters.push_back({mesh, s, defaultMaterial_.get(), model, 0.0f, true});
        }
    };
    const auto& renderers = world.movingRenderers();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const RendererCache& c = cache_[i];
        if (box.intersectsSphere(c.center, c.radius)) addCaster(*renderers[i], c.model, c.center, c.radius);
    }
    world.staticRenderers().query(box, {}, [&](const StaticRenderGrid::Entry& e) {
        addCaster(*e.renderer, e.model, e.center, e.radius);
    });
}

// Measured from the main camera even when another view is being filled, so the surface and its
// shadow come from the same mesh. The lower limit guards against a centre exactly at the eye.
const Mesh& RenderSystem::casterMesh(const Mesh& mesh, const glm::vec3& center, float radius) const {
    return mesh.forPixels(radius / std::max(glm::distance(center, casterEye_), 1e-3f) * casterPixelsPerRadian_);
}

// Collects all point lights, then keeps as many as the quality level allows.
void RenderSystem::gatherPointLights(const RenderWorld& world, const glm::vec3& around) {
    const int budget = frame_.quality.pointLights;
    if (budget <= 0) return;
    for (const Light* l : world.lights()) {
        if (l->type() != LightType::Point) continue;
        glm::vec3 at = l->transform().position();
        if (const glm::mat4* offset = drawOffset(l->transform())) at = glm::vec3(*offset * glm::vec4(at, 1.0f));
        frame_.pointLights.push_back({at, l->color(), l->intensity(), l->range()});
    }
    // The nearest ones matter most.
    std::sort(frame_.pointLights.begin(), frame_.pointLights.end(), [&](const PointLightDesc& a, const PointLightDesc& b) {
        // Ranked by the distance to the edge of a lamp's reach: one 30 away with range 25 scores 5
        // and goes before one 10 away with range 2, which scores 8. Inside the range the score is
        // negative.
        return glm::length(a.position - around) - a.range < glm::length(b.position - around) - b.range;
    });
    if (static_cast<int>(frame_.pointLights.size()) > budget) frame_.pointLights.resize(static_cast<std::size_t>(budget));
}

// Works like gatherPointLights, but the limit is the fixed kMaxSpotLights and not a value of the
// quality level.
void RenderSystem::gatherSpotLights(const RenderWorld& world, const glm::vec3& around) {
    for (const Light* l : world.lights()) {
        if (l->type() != LightType::Spot) continue;
        glm::mat4 m = l->transform().localToWorld();
        if (const glm::mat4* offset = drawOffset(l->transform())) m = *offset * m;
        // An angle of 60 gives a half angle of 30 degrees, with a cosine of 0.866 at the edge and
        // 0.924 at three quarters of it. The clamp keeps the half angle between 0.5 and 85
        // degrees.
        const float half = glm::radians(std::clamp(l->spotAngle(), 1.0f, 170.0f) * 0.5f);
        // The matrix's fourth column is the position and its third the forward axis, normalized
        // because the matrix may carry scale.
        frame_.spotLights.push_back({glm::vec3(m[3]), glm::normalize(glm::vec3(m[2])), l->color(), l->intensity(),
                                     std::max(l->range(), 1e-3f), std::cos(half), std::cos(half * 0.75f)});
    }
    std::sort(frame_.spotLights.begin(), frame_.spotLights.end(), [&](const SpotLightDesc& a, const SpotLightDesc& b) {
        return glm::length(a.position - around) - a.range < glm::length(b.position - around) - b.range;
    });
    if (frame_.spotLights.size() > static_cast<std::size_t>(kMaxSpotLights)) frame_.spotLights.resize(kMaxSpotLights);
}

namespace {

// A step longer than this is a jump (a respawn, a tow), drawn at once rather than swept through.
constexpr float kMaxStepTravel = 5.0f;

// Rotates first and then moves. Scale is left out because the offsets built from it are applied on
// top of an object's full matrix.
glm::mat4 poseMatrix(const glm::vec3& position, const glm::quat& rotation) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
}

}  // namespace

// Finds, for each object moved in fixed steps, the world matrix that takes it from its current
// pose to where it is drawn between two steps. Going from x = 10 to x = 11 with a = 0.25 it is
// drawn at 10.25, so the offset moves it by -0.75. The transforms themselves are not changed.
void RenderSystem::gatherDrawOffsets(Scene& scene) {
    // Emptied even without a pose source, so drawOffset cannot return a matrix of an earlier
    // frame.
    drawOffsets_.clear();
    if (!poseSource_) return;
    poses_.clear();
    poseSource_->steppedPoses(scene, poses_);
    const float a = std::clamp(runtime_.interpolation(), 0.0f, 1.0f);
    for (const SteppedPose& p : poses_) {
        // Moved by code since the step: drawn where it now is.
        if (p.transform->position() != p.position || p.transform->rotation() != p.rotation) continue;
        if (glm::length(p.position - p.previousPosition) > kMaxStepTravel) continue;
        // A body at rest needs no entry, and drawOffset then goes on to its parents.
        if (p.position == p.previousPosition && p.rotation == p.previousRotation) continue;
        const glm::mat4 drawn =
            poseMatrix(glm::mix(p.previousPosition, p.position, a), glm::slerp(p.previousRotation, p.rotation, a));
        drawOffsets_[p.transform] = drawn * glm::inverse(poseMatrix(p.position, p.rotation));
    }
}

// Looks from the transform upwards and returns the nearest offset, so parts ride along with the
// body they hang under. The offset is in world space and fits a child unchanged. The pointer leads
// into drawOffsets_ and holds only until gatherDrawOffsets runs again; null means drawn in place.
const glm::mat4* RenderSystem::drawOffset(const Transform& t) const {
    if (drawOffsets_.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->parent())
        if (auto found = drawOffsets_.find(at); found != drawOffsets_.end()) return &found->second;
    return nullptr;
}

}  // namespace bh
