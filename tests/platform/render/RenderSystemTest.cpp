/*
 * Drives the render system through whole runtime frames against a backend that draws nothing, then
 * checks the frame description that backend kept: cameras, draw lists, shadows, lights, particles
 * and effects. A test changes the scene or the graphics settings, runs a frame, and only then
 * reads the result, because a change shows up in the next description. The StaticScenery tests run
 * further frames until unmoving renderers are moved into a static set, and check that this does
 * not change what is drawn. A few plain tests check the quality table, the shadow setting and the
 * camera's projection without rendering a frame.
 */
#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/MaskEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/QualityLevel.h"
#include "platform/render/Sharpen.h"
#include "platform/render/SteppedPoseSource.h"
#include "platform/render/Texture.h"

namespace bh {
namespace {

// Holds one scene with one camera and a render system hooked into the runtime. Members are built
// top to bottom, so the clock precedes the runtime, and the runtime and backend precede the render
// system that refers to them.
class NullRender : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.addSystem(render);
        GameObject& cam = scene.createObject("Main Camera");
        camera = &cam.addComponent<Camera>();
        camera->setFarClip(1000.0f);
    }
    // Members are destroyed in reverse order, so the render system goes before the runtime. It has
    // to be unhooked first, or the runtime would still refer to a system that no longer exists.
    void TearDown() override { runtime.removeSystem(render); }
    void frame() {
        clock.advance(1.0 / 60.0);
        runtime.frame();
    }
    // Without a material the box gets the shared grey one. Sharing both mesh and material matters
    // to the tests that count instanced draw calls.
    MeshRenderer& boxAt(const glm::vec3& p, std::shared_ptr<Material> m = nullptr) {
        GameObject& o = scene.createObject("box");
        o.transform().setPosition(p);
        return o.addComponent<MeshRenderer>(meshes.mesh("box"), m ? m : grey);
    }
    // Needs at least one frame() beforehand, as it reads the backend's last frame. The index
    // follows drawing order, lowest camera depth first, and at() throws if there is no such
    // camera.
    const CameraView& view(std::size_t i = 0) const { return backend.lastFrame()->cameras.at(i); }

    MeshLibrary meshes;  // renderers naming one mesh share it, as content's do
    ManualClock clock;
    Runtime runtime{clock};
    NullRenderBackend backend;
    RenderSystem render{runtime, backend};
    Scene& scene = runtime.createScene("render");
    Camera* camera = nullptr;
    std::shared_ptr<Material> grey = Material::create(ShaderKind::Lit, {0.5f, 0.5f, 0.5f, 1});
};

TEST_F(NullRender, OnlyWhatIsInFrontOfTheCameraIsDrawn) {
    boxAt({0, 0, 10});
    boxAt({0, 0, -10});
    // At 10 m ahead the view reaches only about 10 m to either side, so a box 200 m to the right
    // is outside it. With the one behind the camera that makes two culled.
    boxAt({200, 0, 10});
    frame();
    EXPECT_EQ(view().opaque.size(), 1u);
    EXPECT_EQ(render.stats().culled, 2);
}

TEST_F(NullRender, DrawDistanceFollowsTheQualityLevel) {
    // 500 m out with a far clip of 1000 m: inside level 4's full distance, beyond level 0's 40 %.
    GameObject& far = scene.createObject("far hill");
    far.transform().setPosition({0, 0, 500});
    // Scaled up so that distance decides the outcome here, not the separate cull of objects that
    // look small.
    far.transform().setLocalScale(glm::vec3(40.0f));
    far.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
    struct Case {
        int level;
        std::size_t drawn;
    };
    for (const Case c : {Case{0, 0}, Case{2, 1}, Case{4, 1}}) {
        render.settings().setQualityLevel(c.level);
        frame();
        EXPECT_EQ(view().opaque.size(), c.drawn) << "level " << c.level;
    }
}

TEST_F(NullRender, SmallFarObjectsDropOutAtLowQuality) {
    GameObject& pebble = scene.createObject("pebble");
    pebble.transform().setPosition({0, 0, 300});
    // At 300 m the pebble is inside level 0's draw distance of 400 m (40 % of 1000 m), so it can
    // only be dropped for its size on screen.
    pebble.transform().setLocalScale(glm::vec3(0.5f));
    pebble.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
    render.settings().setQualityLevel(0);
    frame();
    EXPECT_TRUE(view().opaque.empty());
    render.settings().setQualityLevel(5);
    frame();
    EXPECT_EQ(view().opaque.size(), 1u);
}

TEST_F(NullRender, ABoxFieldOfThreeMaterialsIsThreeInstancedCalls) {
    const std::shared_ptr<Material> mats[] = {grey, Material::create(ShaderKind::Lit, {1, 0, 0, 1}),
                                              Material::create(ShaderKind::Unlit, {0, 1, 0, 1})};
    // Materials alternate box by box, 100 boxes each, so reaching three calls means grouping by
    // material and not merely joining neighbours in creation order. The grid spans x -10 to 9 and
    // y -7 to 7 at 40 m, all inside the view, so nothing is lost to culling.
    for (int i = 0; i < 300; ++i) boxAt({static_cast<float>(i % 20) - 10.0f, static_cast<float>(i / 20) - 7.0f, 40.0f}, mats[i % 3]);
    frame();
    EXPECT_EQ(render.stats().instances, 300);
    EXPECT_EQ(render.stats().drawCalls, 3);
}

TEST_F(NullRender, TransparentSurfacesAreKeptApartFarthestFirst) {
    auto glass = Material::create(ShaderKind::Lit, {1, 1, 1, 0.3f});
    // The nearer pane is created first, so creation order would give the wrong result. Blended
    // surfaces have to be drawn back to front, or a near pane would be blended before what lies
    // behind it.
    boxAt({0, 0, 5}, glass);
    boxAt({0, 0, 20}, glass);
    boxAt({0, 0, 10});
    frame();
    EXPECT_EQ(view().opaque.size(), 1u);
    ASSERT_EQ(view().transparent.size(), 2u);
    EXPECT_GT(view().transparent[0].distance, view().transparent[1].distance);
}

TEST_F(NullRender, CamerasDrawByDepthIntoTheirViewportAndLayers) {
    GameObject& mirrorObject = scene.createObject("Mirror Camera");
    Camera& mirror = mirrorObject.addComponent<Camera>();
    // A depth below the main camera's puts the mirror at index 0, ahead of the camera that was
    // created first.
    mirror.setDepth(-1.0f);
    mirror.setTargetTexture(Texture::renderTarget(256, 128));
    mirror.setCullingMask(1u << 5);
    camera->setViewport({0.5f, 0.5f, 0.5f, 0.5f});
    // The mirror's mask has only bit 5 set, so it sees just this box. The main camera's mask is
    // untouched and it sees both.
    boxAt({0, 0, 10}).gameObject().setLayer(5);
    boxAt({1, 0, 10});
    frame();
    ASSERT_EQ(backend.lastFrame()->cameras.size(), 2u);
    EXPECT_NE(view(0).target, nullptr);
    EXPECT_EQ(view(0).targetSize, glm::ivec2(256, 128));
    EXPECT_EQ(view(0).opaque.size(), 1u);
    EXPECT_EQ(view(1).target, nullptr);
    // Half of 1280 × 720 in offset and in size: x 640, y 360, width 640, height 360.
    EXPECT_EQ(view(1).viewport, glm::ivec4(640, 360, 640, 360));
    EXPECT_EQ(view(1).opaque.size(), 2u);
    // Being drawn first does not make the mirror the scene's main camera.
    EXPECT_EQ(Camera::main(scene), camera);
}

TEST_F(NullRender, RenderScaleSizesTheThreeDBufferNotTheScreen) {
    for (float scale : {kRenderScaleLow, kRenderScaleMedium, kRenderScaleHigh}) {
        render.settings().setRenderScale(scale);
        frame();
        EXPECT_EQ(backend.lastFrame()->screenSize, glm::ivec2(1280, 720));
        EXPECT_EQ(backend.lastFrame()->sceneSize,
                  glm::ivec2(static_cast<int>(std::lround(1280 * scale)), static_cast<int>(std::lround(720 * scale))));
        // Viewports are in pixels of the scaled scene buffer, so a full-width camera is as wide as
        // that buffer and not as the screen.
        EXPECT_EQ(view().viewport.z, backend.lastFrame()->sceneSize.x);
    }
}

TEST_F(NullRender, ShadowsFollowTheQualityLevelAndTheShadowSetting) {
    scene.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});
    boxAt({0, 0, 10});
    // Level 0 keeps the sun as a light but gives it no shadows.
    render.settings().setQualityLevel(0);
    frame();
    EXPECT_TRUE(backend.lastFrame()->sun.present);
    EXPECT_FALSE(backend.lastFrame()->sun.shadows);
    const std::pair<ShadowSetting, int> settings[] = {
        {ShadowSetting::Low, 512}, {ShadowSetting::Medium, 1024}, {ShadowSetting::High, 2048}, {ShadowSetting::VeryHigh, 4096}};
    // From a level that has shadows, the player's setting alone fixes the map size. The box has to
    // be in the caster list each time, since a map without casters would shadow nothing.
    render.settings().setQualityLevel(3);
    for (const auto& [setting, texels] : settings) {
        render.settings().setShadows(setting);
        frame();
        EXPECT_TRUE(backend.lastFrame()->sun.shadows);
        EXPECT_EQ(backend.lastFrame()->sun.shadowResolution, texels);
        EXPECT_EQ(backend.lastFrame()->sun.casters.size(), 1u);
    }
}

TEST_F(NullRender, ShadowsFallOnlyOnWhatLiesInTheShadowBox) {
    scene.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});
    boxAt({0, 0, 10});
    boxAt({0, 0, 150});  // far beyond level 2's 60 m of shadows
    boxAt({2, 0, 10}).setReceiveShadows(false);
    // Finds a drawn box by its exact x and z, which is sound because the positions are copied and
    // not computed. A missing box records a failure of its own; otherwise the false returned here
    // would satisfy the checks that expect no shadow.
    const auto shadowedAt = [&](float x, float z) {
        for (const DrawItem& d : view().opaque)
            if (d.model[3].x == x && d.model[3].z == z) return d.receiveShadows;
        ADD_FAILURE() << "nothing drawn at " << x << ", " << z;
        return false;
    };
    render.settings().setQualityLevel(2);
    frame();
    EXPECT_TRUE(shadowedAt(0, 10));
    EXPECT_FALSE(shadowedAt(0, 150));
    EXPECT_FALSE(shadowedAt(2, 10));
    // With no shadows at this level, even the near box that received them a frame ago must lose
    // the flag.
    render.settings().setQualityLevel(0);
    frame();
    EXPECT_FALSE(shadowedAt(0, 10));
}

TEST_F(NullRender, AKeptViewIsDrawnSmallerEveryNthFrameAndShowsItsPictureBetween) {
    // Two mirror-like views of the same rate, drawn after the main one into a corner each.
    Camera* mirrors[2];
    for (int i = 0; i < 2; ++i) {
        Camera& m = scene.createObject("mirror").addComponent<Camera>();
        // Depths 10 and 11 put the mirrors after the main camera, at view indices 1 and 2 in the
        // order of this array.
        m.setDepth(10.0f + static_cast<float>(i));
        m.setViewport({0.1f * static_cast<float>(i), 0.0f, 0.25f, 0.2f});
        m.setResolutionScale(0.5f);
        m.setUpdateInterval(2);
        mirrors[i] = &m;
    }
    boxAt({0, 0, 10});
    std::vector<int> drawn[2];
    for (int f = 0; f < 8; ++f) {
        frame();
        ASSERT_EQ(backend.lastFrame()->cameras.size(), 3u);
        EXPECT_EQ(view(0).keptId, 0u) << "the main view is drawn straight";
        EXPECT_TRUE(view(0).redraw);
        for (int i = 0; i < 2; ++i) {
            const CameraView& v = view(static_cast<std::size_t>(1 + i));
            EXPECT_EQ(v.keptId, mirrors[i]->id());
            // The viewport stays at the full on-screen rectangle, while keptSize is the smaller
            // picture that is drawn and then stretched over it.
            EXPECT_EQ(v.viewport, mirrors[i]->pixelViewport({1280, 720}));
            EXPECT_EQ(v.keptSize, glm::ivec2(160, 72));  // half of 320 × 144
            // Records the frame numbers on which each mirror was really drawn; the checks after
            // the loop work on these lists.
            if (v.redraw) drawn[i].push_back(f);
            else EXPECT_TRUE(v.opaque.empty()) << "a picture shown again gathers nothing";
        }
    }
    for (int i = 0; i < 2; ++i) {
        // Drawn at once, then every second frame.
        ASSERT_GE(drawn[i].size(), 4u);
        EXPECT_EQ(drawn[i].front(), 0);
        // Starts at 2 because the first gap may differ: both mirrors are drawn in frame 0, after
        // which they split into turns, for example 0, 2, 4, 6 and 0, 1, 3, 5, 7.
        for (std::size_t k = 2; k < drawn[i].size(); ++k) EXPECT_EQ(drawn[i][k] - drawn[i][k - 1], 2);
    }
    // They take turns, so no frame draws both after the first.
    EXPECT_NE(drawn[0].back() % 2, drawn[1].back() % 2);

    // A new size is drawn at once, whatever the turn.
    for (int f = 0; f < 2; ++f) {
        // Two resizes in consecutive frames, so at least one of them falls outside the mirror's
        // turn. The widths are 0.5 × 1280 = 640 and 0.4 × 1280 = 512, halved to 320 and 256; the
        // height is 360 halved to 180.
        mirrors[0]->setViewport({0.0f, 0.0f, 0.5f - 0.1f * static_cast<float>(f), 0.5f});
        frame();
        EXPECT_TRUE(view(1).redraw) << f;
        EXPECT_EQ(view(1).keptSize, glm::ivec2(320 - 64 * f, 180)) << f;
    }
    mirrors[0]->setResolutionScale(1.0f);
    mirrors[0]->setUpdateInterval(1);
    frame();
    EXPECT_EQ(view(1).keptId, 0u) << "full size every frame: drawn straight again";
}

TEST_F(NullRender, ACameraShadowDistanceLeavesFarSurfacesUnshadowed) {
    scene.createObject("Sun").addComponent<Light>().transform().setEulerAngles({50, 30, 0});
    render.settings().setQualityLevel(4);  // 100 m of shadows
    boxAt({0, 0, 10});
    boxAt({0, 0, 40});
    // Tighter than the level's 100 m. The box at 40 m would be shadowed by the level alone, so
    // only the camera's own limit can clear its flag.
    camera->setShadowDistance(20.0f);
    frame();
    ASSERT_EQ(view().opaque.size(), 2u);
    for (const DrawItem& d : view().opaque) EXPECT_EQ(d.receiveShadows, d.model[3].z < 20.0f) << d.model[3].z;
}

TEST(GraphicsSettings, TheShadowMapFollowsTheLevelUntilThePlayerPicksOne) {
    GraphicsSettings s;
    s.setQualityLevel(1);
    const int fast = s.shadowResolution();
    s.setQualityLevel(5);
    EXPECT_GT(s.shadowResolution(), fast);
    // An explicit choice has to survive the level change on the next line; followLevelShadows then
    // drops it and the level decides again.
    s.setShadows(ShadowSetting::Low);
    s.setQualityLevel(4);
    EXPECT_EQ(s.shadowResolution(), 512);
    s.followLevelShadows();
    EXPECT_EQ(s.shadows(), qualityLevel(4).shadowMap);
}

TEST_F(NullRender, PostProcessingSwitchesAsAWhole) {
    auto& pp = camera->gameObject().addComponent<PostProcessing>();
    camera->gameObject().addComponent<Sharpen>().setStrength(0.4f);
    auto mask = Material::create(ShaderKind::ScreenMask, {0, 0, 0, 1});
    // The effects description holds a plain pointer to the mask material, so the test compares
    // addresses. A mask needs the effects pass at any level, so grading is reported as an effect
    // whichever level the settings start at.
    camera->gameObject().addComponent<MaskEffect>(mask);
    frame();
    EXPECT_TRUE(view().effects.grading);
    EXPECT_FLOAT_EQ(view().effects.sharpen, 0.4f);
    EXPECT_EQ(view().effects.mask, mask.get());
    render.settings().setPostProcessing(false);
    frame();
    EXPECT_FALSE(view().effects.grading);
    render.settings().setPostProcessing(true);
    // The global switch is back on, so this frame shows that disabling the component alone also
    // stops the grading.
    pp.setEnabled(false);
    frame();
    EXPECT_FALSE(view().effects.grading);
}

// Levels without an effects pass grade in the shaders and leave sharpening out; a mask still
// needs its pass, and then the grade and the sharpening go with it.
TEST_F(NullRender, LevelsWithoutAnEffectsPassGradeInTheShadersUnlessAMaskNeedsThePass) {
    camera->gameObject().addComponent<PostProcessing>();
    camera->gameObject().addComponent<Sharpen>().setStrength(0.4f);
    for (int level = kMinQualityLevel; level <= kMaxQualityLevel; ++level) {
        SCOPED_TRACE(level);
        render.settings().setQualityLevel(level);
        frame();
        // The expectation is read from the level table, so the loop checks that the renderer obeys
        // the table. The two checks after it pin the table's own values for levels 2 and 4.
        const bool pass = qualityLevel(level).effectsPass;
        EXPECT_EQ(view().effects.any(), pass);
        EXPECT_EQ(view().effects.gradeInShading, !pass);
        EXPECT_FLOAT_EQ(view().effects.sharpen, pass ? 0.4f : 0.0f);
    }
    EXPECT_FALSE(qualityLevel(2).effectsPass) << "High draws without the pass";
    EXPECT_TRUE(qualityLevel(4).effectsPass) << "Ultra keeps it";
    render.settings().setQualityLevel(2);
    auto mask = Material::create(ShaderKind::ScreenMask, {0, 0, 0, 1});
    // At level 2 the loop saw grading in the shaders and no sharpening. Adding the mask reverses
    // both: grading moves into the pass, and must not also happen in the shaders or colours would
    // be graded twice.
    camera->gameObject().addComponent<MaskEffect>(mask);
    frame();
    EXPECT_TRUE(view().effects.grading);
    EXPECT_FALSE(view().effects.gradeInShading);
    EXPECT_FLOAT_EQ(view().effects.sharpen, 0.4f);
    render.settings().setPostProcessing(false);
    frame();
    EXPECT_FALSE(view().effects.grading || view().effects.gradeInShading) << "switched off, nothing grades";
}

TEST_F(NullRender, RenderersLeaveTheWorldWhenDisabledOrDestroyed) {
    MeshRenderer& a = boxAt({0, 0, 10});
    MeshRenderer& b = boxAt({1, 0, 10});
    frame();
    EXPECT_EQ(view().opaque.size(), 2u);
    a.setEnabled(false);
    // Once destroyed, b is a dangling reference and must not be used again. The disabled renderer
    // still exists, yet it too has to leave the world's count.
    scene.destroy(b.gameObject());
    frame();
    frame();
    EXPECT_TRUE(view().opaque.empty());
    EXPECT_EQ(RenderWorld::find(scene)->rendererCount(), 0u);
}

// Where each drawn item stands, to compare two frames' lists whatever their order.
std::multiset<std::tuple<float, float, float>> positionsOf(const std::vector<DrawItem>& items) {
    // A multiset keeps duplicates, so an item drawn twice in one place makes the lists differ
    // where a plain set would hide it. Coordinates are compared exactly, so both frames have to
    // produce bit-identical positions.
    std::multiset<std::tuple<float, float, float>> out;
    for (const DrawItem& d : items) out.insert({d.model[3].x, d.model[3].y, d.model[3].z});
    return out;
}

// Adds access to the world's static set, which renderers enter after staying put for some frames
// and leave when they change. Tests here call settle() to get past that wait instead of relying on
// an exact number of frames.
class StaticScenery : public NullRender {
protected:
    RenderWorld& world() { return *RenderWorld::find(scene); }
    bool isStatic(const MeshRenderer& r) { return world().staticRenderers().contains(r); }
    // Frames until `count` renderers are static (or a generous limit).
    void settle(std::size_t count) {
        // The loop stops once the count is reached, and the assertion then wants it exact, so a
        // renderer that settles without being expected fails as well. A fatal failure in here ends
        // only this helper; the calling test carries on.
        for (int i = 0; i < 200 && world().staticRenderers().size() < count; ++i) frame();
        ASSERT_EQ(world().staticRenderers().size(), count);
    }
};

TEST_F(StaticScenery, TheGridDrawsAndShadowsWhatTheRenderersDrewWhileTheyWereNew) {
    GameObject& sunObject = scene.createObject("Sun");
    sunObject.addComponent<Light>();
    sunObject.transform().lookAt({0.3f, -1.0f, 0.2f});
    camera->gameObject().setTag("MainCamera");
    render.settings().setQualityLevel(2);
    // Rows of trees (a trunk under each crown) and rocks, some behind the camera's poses.
    const auto sphere = meshes.mesh("sphere");
    for (int i = 0; i < 400; ++i) {
        GameObject& tree = scene.createObject("tree");
        tree.transform().setPosition({static_cast<float>(i % 20) * 13.0f - 120.0f, 0.0f, static_cast<float>(i / 20) * 23.0f - 200.0f});
        tree.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
        GameObject& crown = scene.createObject("crown", &tree);
        crown.transform().setLocalPosition({0, 4, 0});
        // Every seventh crown is tiny, so the comparison includes objects near the limit where
        // small things are dropped.
        crown.transform().setLocalScale(glm::vec3(i % 7 == 0 ? 0.3f : 4.0f));
        crown.addComponent<MeshRenderer>(sphere, grey);
    }
    struct Pose {
        glm::vec3 eye, target;
    };
    // The poses look along the rows from outside, in from the side, down from 300 m, and backwards
    // from among the trees. The third aims 1 m off the vertical, since a view direction parallel
    // to the up axis leaves a look-at without a usable orientation.
    const Pose poses[] = {{{0, 2, -250}, {0, 2, 0}}, {{150, 3, 0}, {0, 0, 0}}, {{0, 300, 0}, {1, 0, 0}}, {{-40, 2, 30}, {-40, 2, -30}}};
    const auto look = [&](const Pose& p) {
        camera->transform().setPosition(p.eye);
        camera->transform().lookAt(p.target);
        frame();
    };
    std::vector<std::multiset<std::tuple<float, float, float>>> drawn, casters;
    // Takes the reference lists in the first four frames, while each renderer is still handled one
    // by one. Positions are copied out because the next frame replaces the description.
    for (const Pose& p : poses) {
        look(p);
        drawn.push_back(positionsOf(view().opaque));
        casters.push_back(positionsOf(backend.lastFrame()->sun.casters));
    }
    EXPECT_EQ(world().staticRenderers().size(), 0u) << "nothing settles in its first frames";
    // 400 trunks and 400 crowns. From here on the same poses are answered from the static set and
    // must give the same items and casters.
    settle(800);
    for (std::size_t i = 0; i < std::size(poses); ++i) {
        SCOPED_TRACE(i);
        look(poses[i]);
        // Two empty lists would compare equal, so the reference has to contain something.
        EXPECT_FALSE(drawn[i].empty());
        EXPECT_EQ(positionsOf(view().opaque), drawn[i]);
        EXPECT_EQ(positionsOf(backend.lastFrame()->sun.casters), casters[i]);
    }
}

TEST_F(StaticScenery, ARendererThatMovesLeavesTheGridAndIsDrawnWhereItNowIs) {
    struct Case {
        const char* change;
        std::function<void(GameObject& post, GameObject& sign, GameObject& elsewhere)> apply;
        glm::vec3 drawnAt;
    };
    // The sign hangs 2 m above a post at (0, 0, 20). Moving the post to (-4, 0, 20) carries it to
    // (-4, 2, 20); turning the post 90° about z swings the offset (0, 2, 0) to (-2, 0, 0);
    // reparenting without keeping the world position puts the same offset on (5, 2, 30), giving
    // (5, 4, 30). A new mesh leaves it in place but still has to take it out of the static set.
    const Case cases[] = {
        {"the sign moved", [](GameObject&, GameObject& s, GameObject&) { s.transform().setPosition({3, 2, 20}); }, {3, 2, 20}},
        {"its parent moved", [](GameObject& p, GameObject&, GameObject&) { p.transform().setPosition({-4, 0, 20}); }, {-4, 2, 20}},
        {"its parent turned", [](GameObject& p, GameObject&, GameObject&) { p.transform().setEulerAngles({0, 0, 90}); }, {-2, 0, 20}},
        {"hung elsewhere", [](GameObject&, GameObject& s, GameObject& e) { s.transform().setParent(&e.transform(), false); }, {5, 4, 30}},
        {"a new mesh", [this](GameObject&, GameObject& s, GameObject&) { s.getComponent<MeshRenderer>()->setMesh(meshes.mesh("plane")); }, {0, 2, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        GameObject& post = scene.createObject("post");
        post.transform().setPosition({0, 0, 20});
        GameObject& sign = scene.createObject("sign", &post);
        sign.transform().setLocalPosition({0, 2, 0});
        MeshRenderer& r = sign.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
        GameObject& elsewhere = scene.createObject("elsewhere");
        elsewhere.transform().setPosition({5, 2, 30});
        settle(1);
        ASSERT_TRUE(isStatic(r));
        c.apply(post, sign, elsewhere);
        // No frame has run since the change, so the change itself removes the renderer. If it
        // waited for the next frame, that frame could still draw it from its old place.
        EXPECT_FALSE(isStatic(r));
        frame();
        ASSERT_EQ(view().opaque.size(), 1u);
        const glm::vec3 at(view().opaque[0].model[3]);
        // A tolerance is needed because the 90° turn goes through floating-point trigonometry.
        EXPECT_NEAR(glm::distance(at, c.drawnAt), 0.0f, 1e-4f) << at.x << ", " << at.y << ", " << at.z;
        EXPECT_EQ(view().opaque[0].mesh, r.mesh().get());
        // Once it stays put again it settles where it now is.
        settle(1);
        frame();
        ASSERT_EQ(view().opaque.size(), 1u);
        EXPECT_NEAR(glm::distance(glm::vec3(view().opaque[0].model[3]), c.drawnAt), 0.0f, 1e-4f);
        // Destroying the post takes the sign with it, which the count of zero confirms. The next
        // case then starts with an empty world, as settle(1) requires.
        scene.destroy(post);
        scene.destroy(elsewhere);
        frame();
        EXPECT_EQ(world().rendererCount(), 0u);
    }
}

TEST_F(StaticScenery, ADisabledStaticRendererIsGoneUntilEnabledAgain) {
    MeshRenderer& r = boxAt({0, 0, 10});
    settle(1);
    r.setEnabled(false);
    frame();
    EXPECT_TRUE(view().opaque.empty());
    // Disabling removes the renderer from the world altogether, not just from the static set.
    EXPECT_EQ(world().rendererCount(), 0u);
    r.transform().setPosition({1, 0, 10});  // moved while away: no watch may be left behind
    r.setEnabled(true);
    frame();
    ASSERT_EQ(view().opaque.size(), 1u);
    // It must appear at the new place at once; a leftover entry in the static set would show it at
    // x = 0 or draw it twice.
    EXPECT_EQ(view().opaque[0].model[3].x, 1.0f);
    settle(1);
}

// A body at rest: its last two steps left it where it is.
class RestingBodies : public SteppedPoseSource {
public:
    // Gives the current pose as both ends of the step, so any blend between them lands on the same
    // spot. The body is thus reported as stepped although it never moves.
    void steppedPoses(Scene&, std::vector<SteppedPose>& out) override {
        for (const Transform* t : bodies)
            out.push_back({t, t->position(), t->rotation(), t->position(), t->rotation()});
    }
    std::vector<const Transform*> bodies;
};

TEST_F(StaticScenery, WhatHangsUnderASteppedObjectNeverCountsAsStatic) {
    RestingBodies poses;
    // The render system keeps a pointer to this local object, so it is cleared at the end of the
    // test, before the object goes out of scope.
    render.setPoseSource(&poses);
    GameObject& trailer = scene.createObject("trailer");
    trailer.transform().setPosition({0, 0, 20});
    poses.bodies.push_back(&trailer.transform());
    GameObject& deck = scene.createObject("deck", &trailer);
    MeshRenderer& onDeck = deck.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
    MeshRenderer& body = trailer.addComponent<MeshRenderer>(meshes.mesh("box"), grey);
    MeshRenderer& roadside = boxAt({4, 0, 20});
    settle(1);
    // The roadside box has already settled, so 100 more frames give the trailer and its deck ample
    // time to do so wrongly. Neither moves, which means their being reported as stepped is what
    // keeps them out.
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_TRUE(isStatic(roadside));
    EXPECT_FALSE(isStatic(onDeck));
    EXPECT_FALSE(isStatic(body));
    // Unhooked from the trailer, the deck settles like anything else.
    deck.transform().setParent(nullptr);
    // Two means the roadside box and the freed deck; the trailer's own renderer is still stepped
    // and stays out.
    settle(2);
    EXPECT_TRUE(isStatic(onDeck));
    render.setPoseSource(nullptr);
}

TEST_F(StaticScenery, FarSpheresDrawCoarserMeshesByDistanceAndQualityLevel) {
    // A unit-scale sphere's bounding radius is 0.87 m; the view is 720 pixels high at 60°, so
    // at level 2 it covers 540 / distance pixels of radius.
    struct Case {
        int level;
        float distance;
        std::size_t triangles;
    };
    // By the formula above, at level 2 a distance of 8 m gives 67.5 pixels and the 528-triangle
    // mesh, 30 m gives 18 pixels and 120, and 100 m gives 5.4 pixels and 24. The other levels
    // shift the choice: at 30 m level 0 takes 48 triangles, and at 15 m level 5 still takes 528
    // where level 2 takes 224.
    const Case cases[] = {{2, 8, 528},  {2, 15, 224}, {2, 30, 120}, {2, 60, 48}, {2, 100, 24},
                          {0, 10, 120}, {0, 30, 48},  {5, 15, 528}, {5, 60, 120}};
    GameObject& ball = scene.createObject("ball");
    MeshRenderer& r = ball.addComponent<MeshRenderer>(meshes.mesh("sphere"), grey);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " at " << c.distance << " m");
        render.settings().setQualityLevel(c.level);
        ball.transform().setPosition({0, 0, c.distance});
        frame();
        ASSERT_EQ(view().opaque.size(), 1u);
        EXPECT_EQ(view().opaque[0].mesh->triangleCount(), c.triangles);
        // Only the mesh may be swapped; the matrix must remain the object's own, or the coarser
        // sphere would sit or scale differently.
        EXPECT_EQ(view().opaque[0].model, r.transform().localToWorld());
    }
}

TEST_F(StaticScenery, WhatTakesTheSunsShadowsIsDrawnWithTheMeshThatCastsThem) {
    // Seen in a small mirror the ball would be a speck; in the shadow box it keeps the mesh the
    // main view gives it and casts with, or its lit side would fall into its own shadow.
    GameObject& sunObject = scene.createObject("Sun");
    sunObject.addComponent<Light>();
    sunObject.transform().lookAt({0.3f, -1.0f, 0.2f});
    camera->gameObject().setTag("MainCamera");
    GameObject& mirrorObject = scene.createObject("Mirror");
    mirrorObject.transform().setPosition({0, 0, -100});  // behind the main camera, looking the same way
    Camera& mirror = mirrorObject.addComponent<Camera>();
    mirror.setTargetTexture(Texture::renderTarget(64, 48));
    mirror.setDepth(-1.0f);
    render.settings().setQualityLevel(2);
    GameObject& ball = scene.createObject("ball");
    ball.addComponent<MeshRenderer>(meshes.mesh("sphere"), grey);
    ball.transform().setPosition({0, 0, 20});
    frame();
    const FrameDesc& f = *backend.lastFrame();
    ASSERT_EQ(f.sun.casters.size(), 1u);
    // The main camera is 20 m away, so the ball covers 540 / 20 = 27 pixels of radius, which falls
    // in the 120-triangle step. On its own the mirror, 120 m away and 48 pixels high, would choose
    // far fewer.
    EXPECT_EQ(f.sun.casters[0].mesh->triangleCount(), 120u);
    for (const CameraView& v : f.cameras) {
        ASSERT_EQ(v.opaque.size(), 1u);
        EXPECT_TRUE(v.opaque[0].receiveShadows);
        EXPECT_EQ(v.opaque[0].mesh, f.sun.casters[0].mesh);
    }
    // Out of the box it is the view's own pick again: the mirror draws a speck.
    ball.transform().setPosition({0, 0, 100});
    frame();
    const FrameDesc& g = *backend.lastFrame();
    ASSERT_TRUE(g.sun.casters.empty());
    ASSERT_EQ(g.cameras.at(0).opaque.size(), 1u);
    EXPECT_FALSE(g.cameras.at(0).opaque[0].receiveShadows);
    EXPECT_EQ(g.cameras.at(0).opaque[0].mesh->triangleCount(), 24u);
}

TEST_F(NullRender, ParticlesFollowTheViewWithinTheLevelsBudgetAndSkipMirrors) {
    GameObject& splashObject = scene.createObject("splashes");
    splashObject.transform().setPosition({5, 0, 7});
    ParticleEmitter& splashes = splashObject.addComponent<ParticleEmitter>();
    splashes.setShape(ParticleShape::Splashes);
    // These stay at their own object, unlike the rain, whose emitter keeps its default and is
    // centred on the camera although its object stands at (100, 0, 100).
    splashes.setFollowCamera(false);
    splashes.setCount(1000);
    GameObject& rainObject = scene.createObject("rain");
    rainObject.transform().setPosition({100, 0, 100});
    // Asks for far more than a frame may hold, so the level's budget is what limits the rain. The
    // splashes get their full share first and the rain fills what remains.
    rainObject.addComponent<ParticleEmitter>().setCount(100000);
    camera->transform().setPosition({-3, 2, 1});
    Camera& mirror = scene.createObject("mirror").addComponent<Camera>();
    mirror.setDepth(5.0f);
    mirror.setViewport({0.0f, 0.0f, 0.25f, 0.2f});
    mirror.setResolutionScale(0.5f);
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        render.settings().setQualityLevel(level);
        frame();
        ASSERT_EQ(backend.lastFrame()->cameras.size(), 2u);
        const auto& drawn = view(0).particles;
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_EQ(drawn[0].count, static_cast<int>(std::lround(1000 * ParticleEmitter::qualityShare(level))));
        EXPECT_EQ(drawn[0].center, glm::vec3(5, 0, 7)) << "the splashes stay at their object";
        // The rain takes the rest of what the level allows, however many it asks for.
        EXPECT_EQ(drawn[0].count + drawn[1].count, ParticleEmitter::frameBudget(level));
        EXPECT_EQ(drawn[1].center, glm::vec3(-3, 2, 1)) << "the box wraps around the view";
        EXPECT_EQ(render.stats().particles, ParticleEmitter::frameBudget(level));
        EXPECT_TRUE(view(1).particles.empty()) << "the mirror leaves the weather out";
    }
}

TEST_F(NullRender, AQualityLevelDrawsItsShareOfAnEmittersParticles) {
    ParticleEmitter& snow = scene.createObject("snow").addComponent<ParticleEmitter>();
    snow.setShape(ParticleShape::Flakes);
    snow.setCount(1000);
    int before = 0;
    for (int level = 0; level <= 5; ++level) {
        render.settings().setQualityLevel(level);
        frame();
        ASSERT_EQ(view().particles.size(), 1u);
        const int count = view().particles[0].count;
        // One emitter of 1000 stays within the budget, so the count is purely the level's share,
        // rounded to the nearest whole particle.
        EXPECT_EQ(count, static_cast<int>(std::lround(1000 * ParticleEmitter::qualityShare(level)))) << level;
        EXPECT_GE(count, before) << "a richer level never draws fewer";
        before = count;
    }
    snow.gameObject().setLayer(4);
    camera->setCullingMask(~(1u << 4));
    frame();
    EXPECT_TRUE(view().particles.empty()) << "a layer the camera does not see";
    // The mask is restored first, so the empty list that follows can only come from the inactive
    // object.
    camera->setCullingMask(~0u);
    snow.gameObject().setActive(false);
    frame();
    EXPECT_TRUE(view().particles.empty()) << "a hidden emitter";
}

TEST_F(NullRender, ASecondDirectionalLightFlashesTheSkyAndTheSceneWhileItIsOn) {
    GameObject& sunObject = scene.createObject("Sun");
    Light& sun = sunObject.addComponent<Light>();
    sun.setColor({1.0f, 0.9f, 0.8f, 1.0f});
    sun.setIntensity(0.8f);
    sunObject.transform().setEulerAngles({42, 32, 0});
    scene.createObject("Environment").addComponent<Environment>();
    GameObject& flashObject = scene.createObject("Flash");
    flashObject.transform().setEulerAngles({60, -20, 0});
    Light& flash = flashObject.addComponent<Light>();
    flash.setColor({0.87f, 0.91f, 1.0f, 1.0f});
    flash.setIntensity(2.4f);
    // Starts switched off, so the first frame records the scene lit by the sun alone.
    flashObject.setActive(false);
    boxAt({0, 0, 10});
    frame();
    // A copy, not a reference: the later frames replace the backend's description, and the
    // comparisons below need the calm one unchanged.
    const FrameDesc calm = *backend.lastFrame();
    EXPECT_EQ(calm.environment.skyTop, EnvironmentSettings{}.skyTop);
    EXPECT_EQ(calm.sun.intensity, 0.8f);

    flashObject.setActive(true);
    frame();
    const FrameDesc& lit = *backend.lastFrame();
    const auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    EXPECT_GT(brightness(lit.environment.skyTop), brightness(calm.environment.skyTop) + 0.3f);
    EXPECT_GT(brightness(lit.environment.skyHorizon), brightness(calm.environment.skyHorizon));
    EXPECT_GT(brightness(lit.environment.ambientSky), brightness(calm.environment.ambientSky));
    // With the values set above, the sun alone gives 2.7 × 0.8 = 2.16, so the limit is 6.48. The
    // flash contributes 2.78 × 2.4 = 6.67 on top of the sun, which clears it.
    EXPECT_GT(brightness(lit.sun.color) * lit.sun.intensity, brightness(calm.sun.color) * calm.sun.intensity * 3.0f);
    // Lit from between the two, nearer the brighter flash.
    const glm::vec3 flashDir = glm::normalize(flashObject.transform().forward());
    EXPECT_GT(glm::dot(lit.sun.direction, flashDir), glm::dot(calm.sun.direction, flashDir));

    flashObject.setActive(false);
    frame();
    // Exact equality shows that the flash is added to each frame's description and leaves nothing
    // behind in the environment or the sun.
    EXPECT_EQ(backend.lastFrame()->environment.skyTop, calm.environment.skyTop) << "gone with the flash";
    EXPECT_EQ(backend.lastFrame()->sun.color, calm.sun.color);
    EXPECT_EQ(backend.lastFrame()->sun.direction, calm.sun.direction);
}

TEST_F(NullRender, PointLightsNearestFirstUpToTheLevelsBudget) {
    for (int i = 0; i < 6; ++i) {
        auto& l = scene.createObject("lamp").addComponent<Light>();
        l.setType(LightType::Point);
        l.setRange(5.0f);
        // Lamps stand 10 to 60 m ahead of the camera. Level 1 allows two point lights, the first
        // of them the one at 10 m, and level 0 allows none.
        l.transform().setPosition({0, 0, 10.0f * static_cast<float>(i + 1)});
    }
    render.settings().setQualityLevel(1);
    frame();
    ASSERT_EQ(backend.lastFrame()->pointLights.size(), 2u);
    EXPECT_EQ(backend.lastFrame()->pointLights[0].position.z, 10.0f);
    render.settings().setQualityLevel(0);
    frame();
    EXPECT_TRUE(backend.lastFrame()->pointLights.empty());
}

// Compares each level with the one below it, so a table edit that makes a richer level poorer
// fails here. The small-object limit runs the other way: a lower value drops fewer objects.
TEST(QualityLevel, RicherLevelsNeverDrawLess) {
    for (int l = kMinQualityLevel + 1; l <= kMaxQualityLevel; ++l) {
        const QualityLevel& lo = qualityLevel(l - 1);
        const QualityLevel& hi = qualityLevel(l);
        EXPECT_GE(hi.drawDistance, lo.drawDistance);
        EXPECT_GE(hi.msaaSamples, lo.msaaSamples);
        EXPECT_GE(hi.shadowTaps, lo.shadowTaps);
        EXPECT_LE(hi.smallObjectCull, lo.smallObjectCull);
        EXPECT_GE(hi.shadowMap, lo.shadowMap);
    }
    // Levels outside the range are clamped to the nearest end instead of reading past the table.
    EXPECT_EQ(qualityLevel(9).level, 5);
    EXPECT_EQ(qualityLevel(-3).level, 0);
}

// Needs no render system, as the projection follows from the camera and its transform. The
// unrotated camera looks along +z, so a point straight ahead lands in the middle of a 1280 × 720
// screen, at (640, 360).
TEST(Camera, WorldPointsLandWhereTheViewPutsThem) {
    ManualClock clock;
    Runtime runtime(clock);
    Scene& scene = runtime.createScene("cam");
    GameObject& o = scene.createObject("cam");
    Camera& c = o.addComponent<Camera>();
    o.transform().setPosition({0, 2, 0});
    const glm::vec3 ahead = c.worldToScreenPoint({0, 2, 10}, {1280, 720});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-3f);
    // The third component is the distance ahead of the camera in metres, not a normalised depth.
    // It turns negative for points behind the camera, as the last check shows, so callers can tell
    // those apart.
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Right is +x, up is +y, and the screen counts y downwards.
    const glm::vec3 upRight = c.worldToScreenPoint({1, 3, 10}, {1280, 720});
    EXPECT_GT(upRight.x, 640.0f);
    EXPECT_LT(upRight.y, 360.0f);
    EXPECT_LT(c.worldToScreenPoint({0, 2, -10}, {1280, 720}).z, 0.0f);
}

}  // namespace
}  // namespace bh
