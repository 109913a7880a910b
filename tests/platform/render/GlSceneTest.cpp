/*
 * Renders small scenes through the real GL backend and judges the pixels that come back. The
 * GlScene fixture adds a camera, a sun, a ground plane and a red box to the harness; a test
 * changes the scene or the settings, calls frame() and samples the capture, mostly at places that
 * pixelOf projects from world positions. Many tests compare two captures that differ in one
 * respect, so the order of changes and frames matters. Others read counters such as draw calls,
 * programs built or samples used. The last test sets up its own runtime to draw a frame on a GLES
 * context.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <glm/gtc/constants.hpp>

#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include "GlHarness.h"
#include "platform/core/Euler.h"
#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/MaskEffect.h"
#include "platform/render/PostProcessing.h"
#include "platform/render/Sharpen.h"
#include "platform/render/Texture.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

// Mesa's software rasterizer keeps a few allocations until the process ends; they are the
// driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by name, hence the C linkage. Each line of the string is
    // one suppression, matched against the modules and functions in a leak's stack.
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace bh {
namespace {

// The common stage for the tests below. The raw pointers refer to components owned by the scene,
// so they are good for as long as those objects live.
class GlScene : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function. Without
        // this check the code would go on and dereference a scene that was never created.
        if (IsSkipped() || HasFatalFailure()) return;
        GameObject& cam = scene->createObject("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.addComponent<Camera>();
        cam.transform().setPosition({0.0f, 4.0f, -9.0f});
        cam.transform().lookAt({0.0f, 0.5f, 0.0f});

        GameObject& sunObject = scene->createObject("Sun");
        sun = &sunObject.addComponent<Light>();
        sun->setShadowStrength(1.0f);
        sunObject.transform().lookAt(sunDirection);  // from the origin: forward is the light's way

        GameObject& ground = scene->createObject("Ground");
        ground.addComponent<MeshRenderer>(makePlane({40.0f, 40.0f}), Material::create(ShaderKind::Lit, {0.55f, 0.6f, 0.5f, 1.0f}));
        GameObject& box = scene->createObject("Box");
        box.addComponent<MeshRenderer>(makeBox(), Material::create(ShaderKind::Lit, {0.85f, 0.15f, 0.1f, 1.0f}));
        box.transform().setPosition({0.0f, 0.5f, 0.0f});
        env = &scene->createObject("Environment").addComponent<Environment>();
        EnvironmentSettings s;
        // Fog would tint surfaces by distance and upset the colour comparisons, so tests that want
        // it turn it on themselves.
        s.fog = false;
        env->setSettings(s);
    }

    // Projects a world position to the pixel indices that CapturedImage::at takes, with row 0 at
    // the top. It uses the camera's pose at the time of the call, so move the camera first.
    // Nothing clamps the result: a point outside the view gives indices outside the picture.
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        const glm::vec3 p = camera->worldToScreenPoint(world, render->screenSize());
        return {static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    }

    // Low evening sun from the front left: the box's shadow falls long to the back right.
    const glm::vec3 sunDirection = glm::normalize(glm::vec3(1.0f, -0.7f, 0.6f));
    Camera* camera = nullptr;
    Light* sun = nullptr;
    Environment* env = nullptr;
};

TEST_F(GlScene, LitBoxOnAPlaneShowsTheBoxAndItsShadow) {
    render->settings().setQualityLevel(2);
    // Ground in one quad, and cut into metre cells as terrain is (a big surface is drawn in two
    // parts: the triangles that may take shadows with the lookups, the others without).
    std::vector<MeshVertex> cells;
    std::vector<std::uint32_t> cellIndices;
    // The cells cover the same 40 by 40 m as the fixture's plane: 1600 cells with four vertices
    // and six indices each. Neighbours share no vertices.
    for (int z = -20; z < 20; ++z)
        for (int x = -20; x < 20; ++x) {
            // Taken before the four corners are added, so it is the index of the cell's first
            // corner; the two triangles are then 0-1-2 and 0-2-3 counted from it.
            const auto base = static_cast<std::uint32_t>(cells.size());
            for (const glm::vec2 c : {glm::vec2(x, z), glm::vec2(x, z + 1), glm::vec2(x + 1, z + 1), glm::vec2(x + 1, z)})
                cells.push_back({{c.x, 0.0f, c.y}, {0, 1, 0}, {0, 0}});
            cellIndices.insert(cellIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto cutGround = std::make_shared<Mesh>("cut ground");
    cutGround->addSubmesh(cells, cellIndices);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut into cells" : "one quad");
        // The material stays as it was, so both passes must meet the same expectations with just
        // the triangles differing.
        if (cut) scene->find("Ground")->getComponent<MeshRenderer>()->setMesh(cutGround);
        const CapturedImage img = frame();
        keep(img, cut ? "lit-box-shadow-cut" : "lit-box-shadow");
        ASSERT_EQ(img.width, 1280);
        ASSERT_EQ(img.height, 720);

        // The box: red where its centre is.
        const Color boxPx = img.at(pixelOf({0.0f, 0.5f, 0.0f}).x, pixelOf({0.0f, 0.5f, 0.0f}).y);
        EXPECT_GT(boxPx.r, boxPx.g * 2.0f);
        // Its shadow: the ground where the sun's ray through a point high in the box lands, against
        // the same ground mirrored to the sunny side of the box.
        const glm::vec3 high(0.0f, 0.9f, 0.0f);
        // Follows the sun's ray from the high point until y reaches 0. With the direction's ratio
        // of 1 : -0.7 : 0.6 that is x = 0.9 / 0.7 = 1.29 and z = 0.77, clear of the box, whose
        // sides are at 0.5.
        const glm::vec3 shadowSpot = high + sunDirection * (high.y / -sunDirection.y);
        // Mirroring x alone keeps the spot at the same distance from the camera, so the two pixels
        // differ mainly by the shadow.
        const glm::vec3 sunnySpot(-shadowSpot.x, 0.0f, shadowSpot.z);
        const glm::ivec2 sp = pixelOf({shadowSpot.x, 0.0f, shadowSpot.z});
        const glm::ivec2 lp = pixelOf(sunnySpot);
        const float shaded = test::luminance(img.at(sp.x, sp.y));
        const float lit = test::luminance(img.at(lp.x, lp.y));
        EXPECT_LT(shaded, lit * 0.75f) << "shadow at " << sp.x << "," << sp.y << " lit at " << lp.x << "," << lp.y;
        // The sky over the horizon: bluish, brighter than the ground.
        const Color sky = img.at(640, 20);
        EXPECT_GT(sky.b, sky.r);
    }
}


TEST_F(GlScene, SnowDrawsFlakesAllOverTheViewButNoneCloseToTheCamera) {
    render->settings().setQualityLevel(4);
    // The reference must be captured before the emitter exists, since each later picture is
    // compared with it.
    const CapturedImage clear = frame();
    ParticleEmitter& snow = scene->createObject("Snow").addComponent<ParticleEmitter>();
    snow.setShape(ParticleShape::Flakes);
    snow.setCount(6000);
    snow.setVelocity({0.0f, -1.0f, 0.0f});
    snow.setSize({20.0f, 14.0f, 20.0f});
    snow.setWidth(0.1f);
    snow.setColor({0.1f, 0.1f, 0.3f, 1.0f});  // dark, to stand out from the clouds as well
    // Counts samples that differ visibly from the clear view. It looks at every fourth pixel both
    // ways, 320 by 180 samples, and calls one changed when its channel differences add up to more
    // than 0.1.
    const auto changed = [&](const CapturedImage& a) {
        int n = 0;
        for (int y = 0; y < a.height; y += 4)
            for (int x = 0; x < a.width; x += 4) {
                const Color p = a.at(x, y), q = clear.at(x, y);
                // The comparison binds last, so the whole sum is tested and its true or false adds
                // 1 or 0.
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.1f;
            }
        return n;
    };
    const CapturedImage snowing = frame();
    keep(snowing, "snow");
    const int flaked = changed(snowing);
    EXPECT_GT(flaked, 200) << "flakes show";
    EXPECT_GT(render->stats().particles, 0);
    // Fading out within far more than the box: nothing is left to see.
    snow.setNearFade(40.0f);
    EXPECT_LT(changed(frame()), flaked / 20);
    snow.gameObject().setActive(false);
    // Zero is demanded here, so the rest of the scene has to look the same from frame to frame,
    // within the threshold in changed.
    EXPECT_EQ(changed(frame()), 0);
}

TEST_F(GlScene, TheSkyOverheadHasCloudsWithBlueSkyBetweenThem) {
    // Away from the sun, up where the clouds are thickest: some white, some blue, neither all.
    camera->transform().lookAt(camera->transform().position() + glm::vec3(-0.3f, 1.0f, 0.2f));
    const CapturedImage img = frame();
    keep(img, "sky-clouds");
    int cloud = 0, blue = 0, all = 0;
    // The inner loop header also counts the samples: 160 by 90 makes 14400, so the limits below
    // are 144 cloud samples and 2880 blue ones.
    for (int y = 0; y < img.height; y += 8)
        for (int x = 0; x < img.width; x += 8, ++all) {
            const Color c = img.at(x, y);
            // Cloud means that even the darkest channel is bright and blue hardly leads red. Blue
            // sky needs a lead above 0.2, so no sample counts as both, and those between the
            // limits count as neither.
            cloud += std::min({c.r, c.g, c.b}) > 0.8f && c.b - c.r < 0.12f;
            blue += c.b > c.r + 0.2f;
        }
    EXPECT_GT(cloud, all / 100);
    EXPECT_GT(blue, all / 5);
}

TEST_F(GlScene, AnInstancedCallDrawsWhatOneCallPerBoxDraws) {
    // Turned and stretched boxes sharing a mesh and a material are one call in the camera's pass
    // and one in the shadow pass; each on a mesh of its own they are a call apiece. The pixels
    // must not tell the two apart.
    render->settings().setQualityLevel(2);
    const auto paint = Material::create(ShaderKind::Lit, {0.2f, 0.45f, 0.85f, 1.0f});
    const auto shared = makeBox();
    std::vector<MeshRenderer*> boxes;
    constexpr int kBoxes = 12;
    for (int i = 0; i < kBoxes; ++i) {
        GameObject& o = scene->createObject("ring box");
        // Spreads the boxes evenly round a circle of radius 3.5. At i = 6 the angle is pi, which
        // puts that box at z = -3.5, nearest to the camera; the last check of the test samples it.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / kBoxes;
        o.transform().setPosition({3.5f * std::sin(a), 0.4f + 0.1f * static_cast<float>(i % 3), 3.5f * std::cos(a)});
        // The differing turns, tilts and sizes make sure that each instance is drawn with its own
        // full transform and not just its own position.
        o.transform().setEulerAngles({0.0f, static_cast<float>(i) * 37.0f, static_cast<float>(i % 4) * 9.0f});
        o.transform().setLocalScale({0.6f, 0.8f + 0.1f * static_cast<float>(i % 5), 0.4f});
        boxes.push_back(&o.addComponent<MeshRenderer>(shared, paint));
    }
    const CapturedImage together = frame();
    // Copied now, because the next frame brings new statistics.
    const RenderStats instanced = render->stats();
    // Gives each box its own mesh object of identical shape. The paint stays shared, so the mesh
    // alone keeps the boxes from being drawn together.
    for (MeshRenderer* b : boxes) b->setMesh(makeBox());
    const CapturedImage apart = frame();
    const RenderStats single = render->stats();
    keep(together, "instanced-ring");
    // Twelve calls become one, which saves 11 in the camera's pass and 11 in the shadow pass, 22
    // in all. The ground and the red box cost the same both times and drop out of the difference.
    EXPECT_EQ(single.drawCalls - instanced.drawCalls, 2 * (kBoxes - 1)) << "camera and shadow passes both instanced";
    ASSERT_EQ(together.width, apart.width);
    ASSERT_EQ(together.height, apart.height);
    int differing = 0;
    for (int y = 0; y < together.height; ++y)
        for (int x = 0; x < together.width; ++x) {
            const Color a = together.at(x, y), b = apart.at(x, y);
            // The limit lies between one and two steps of an 8-bit channel: a rounding difference
            // of one step in one channel passes, two steps in total do not.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 1.5f / 255.0f) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // And the boxes are there: blue where the nearest one stands.
    const glm::ivec2 p = pixelOf({0.0f, 0.5f, -3.5f});
    EXPECT_GT(together.at(p.x, p.y).b, together.at(p.x, p.y).r * 2.0f);
}

TEST_F(GlScene, EveryQualityLevelDrawsAndShadowsComeFromLevelOneUp) {
    const glm::vec3 high(0.0f, 0.9f, 0.0f);
    // The same ray as in the shadow test above: it lands at about x = 1.29, z = 0.77, and the
    // sunny spot mirrors x.
    const glm::vec3 spot = high + sunDirection * (high.y / -sunDirection.y);
    for (int level = kMinQualityLevel; level <= kMaxQualityLevel; ++level) {
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        const CapturedImage img = frame();
        const glm::ivec2 sp = pixelOf({spot.x, 0.0f, spot.z});
        const glm::ivec2 lp = pixelOf({-spot.x, 0.0f, spot.z});
        // Dividing by the mirrored spot takes out most of how bright a level makes the ground, so
        // one pair of limits serves all levels.
        const float ratio = test::luminance(img.at(sp.x, sp.y)) / test::luminance(img.at(lp.x, lp.y));
        // Without shadows both spots are plain sunlit ground and the ratio stays close to 1.
        if (level == 0) EXPECT_GT(ratio, 0.9f);
        else EXPECT_LT(ratio, 0.75f);
        if (level == 5) keep(img, "quality-5");
    }
}

TEST_F(GlScene, APointLightBrightensTheGroundNearItWhereTheLevelAllowsOne) {
    GameObject& lamp = scene->createObject("Lamp");
    Light& l = lamp.addComponent<Light>();
    l.setType(LightType::Point);
    l.setColor({1.0f, 0.2f, 0.1f, 1.0f});
    l.setIntensity(2.0f);
    l.setRange(3.0f);
    lamp.transform().setPosition({-3.0f, 0.5f, -2.0f});
    // The first spot is right below the lamp, 0.5 m away. The other is about 6 m off, twice the
    // range, and must not change.
    const glm::ivec2 under = pixelOf({-3.0f, 0.0f, -2.0f});
    const glm::ivec2 away = pixelOf({3.0f, 0.0f, -2.0f});
    render->settings().setQualityLevel(0);  // no point lights
    const CapturedImage dark = frame();
    render->settings().setQualityLevel(2);
    const CapturedImage lit = frame();
    keep(lit, "point-light");
    // Shows that the two spots look alike without the lamp, so the gain below can be put down to
    // it.
    EXPECT_NEAR(dark.at(under.x, under.y).r, dark.at(away.x, away.y).r, 0.02f);
    EXPECT_GT(lit.at(under.x, under.y).r, dark.at(under.x, under.y).r + 0.3f);
    EXPECT_NEAR(lit.at(away.x, away.y).r, dark.at(away.x, away.y).r, 0.02f);
}

TEST_F(GlScene, ASpotLightLightsTheGroundInItsConeAtEveryLevelAndNothingBehindIt) {
    GameObject& lamp = scene->createObject("HeadLamp");
    Light& l = lamp.addComponent<Light>();
    l.setType(LightType::Spot);
    l.setColor({0.2f, 0.3f, 1.0f, 1.0f});
    l.setIntensity(3.0f);
    l.setRange(12.0f);
    l.setSpotAngle(40.0f);
    // 1 m up at the left, shining along +x and a little down.
    lamp.transform().setPosition({-6.0f, 1.0f, -2.0f});
    // The yaw of 90 degrees turns forward from +z to +x and the pitch of 10 tips it down, so the
    // beam's axis meets the ground about 5.7 m out.
    lamp.transform().setRotation(quatFromEuler({10.0f, 90.0f, 0.0f}));
    // Seen from the lamp this spot is about 4 degrees off the axis, well inside the cone. The one
    // to the side is about 40 degrees off. The one behind is just 3 m away, within the range of
    // 12, so the cone and not the distance has to keep it dark.
    const glm::ivec2 ahead = pixelOf({-2.0f, 0.0f, -2.0f});
    const glm::ivec2 aside = pixelOf({-2.0f, 0.0f, 1.5f});  // 3.5 m off the beam's line, 4 m out
    const glm::ivec2 behind = pixelOf({-9.0f, 0.0f, -2.0f});
    lamp.setActive(false);
    const CapturedImage dark = frame();
    lamp.setActive(true);
    for (const int level : {0, 2}) {
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        // For level 2 the lambda takes a picture with the lamp off. It has to switch the lamp on
        // again before returning, since the lit frame follows at once.
        const CapturedImage off = level == 0 ? dark : [&] { lamp.setActive(false); auto i = frame(); lamp.setActive(true); return i; }();
        const CapturedImage lit = frame();
        if (level == 2) keep(lit, "spot-light");
        EXPECT_GT(lit.at(ahead.x, ahead.y).b, off.at(ahead.x, ahead.y).b + 0.25f);
        EXPECT_NEAR(lit.at(aside.x, aside.y).b, off.at(aside.x, aside.y).b, 0.02f);
        EXPECT_NEAR(lit.at(behind.x, behind.y).b, off.at(behind.x, behind.y).b, 0.02f);
    }
}

TEST_F(GlScene, TheFilmicShoulderKeepsASunlitColourFromClippingAndKeepsItsHue) {
    // A bright sun on a strong orange: without the shoulder red clips at 1 and the colour pales.
    sun->setIntensity(2.5f);
    render->settings().setQualityLevel(0);  // no highlight of its own on the box
    // The middle of the box's upper face, which is turned to the sun.
    const glm::ivec2 top = pixelOf({0.0f, 1.0f, 0.0f});
    auto paint = Material::create(ShaderKind::Lit, {0.9f, 0.45f, 0.1f, 1.0f});
    scene->find("Box")->getComponent<MeshRenderer>()->setMaterial(0, paint);
    const CapturedImage clipped = frame();
    // Starts from the current settings, so that filmic is the one thing that changes and fog stays
    // off.
    EnvironmentSettings s = env->settings();
    s.filmic = true;
    env->setSettings(s);
    const CapturedImage rolled = frame();
    keep(rolled, "filmic");
    const Color a = clipped.at(top.x, top.y), b = rolled.at(top.x, top.y);
    EXPECT_GT(a.r, 0.99f) << "the scene should clip without the shoulder";
    EXPECT_LT(b.r, 0.98f);
    EXPECT_GT(b.r, 0.8f) << "highlights stay bright";
    // The hue of the paint, green against red, as painted: a clipped red loses it.
    EXPECT_NEAR(b.g / b.r, 0.5f, 0.04f);
    // Guards against a pass by luck: the clipped picture must really be farther from the painted
    // hue.
    EXPECT_GT(std::abs(a.g / a.r - 0.5f), std::abs(b.g / b.r - 0.5f));
}

TEST_F(GlScene, DetailTexturesAreLeftOutAtTheCheapestLevelAndDrawnAboveIt) {
    auto stripes = std::make_shared<Texture>(8, 8, Color{1, 1, 1, 1});
    // Darkens the left four of the eight columns, so one repeat of the texture is half dark and
    // half white.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 4; ++x) stripes->setPixel(x, y, {0.1f, 0.1f, 0.1f, 1.0f});
    // Marks the texture as detail from level 1 on, so of the levels tried below, 0 leaves it out
    // and 2 and 4 draw it.
    stripes->setDetailFrom(1);
    auto ground = Material::create(ShaderKind::Lit, {0.55f, 0.6f, 0.5f, 1.0f});
    ground->setMainTexture(stripes);
    ground->setMainTextureScale({10.0f, 10.0f});  // the plane's 40 m: one stripe pair per 4 m
    scene->find("Ground")->getComponent<MeshRenderer>()->setMaterial(0, ground);
    // Returns the gap between the darkest and the brightest of 13 points along a 3 m line on the
    // ground. Stripes are 2 m wide, so the line meets both kinds wherever it starts. It lies on
    // the camera's side of the box, away from the shadow, which falls to the back right.
    auto spread = [&](const CapturedImage& img) {
        float lo = 1.0f, hi = 0.0f;
        for (float x = -4.0f; x <= -1.0f; x += 0.25f) {
            const glm::ivec2 p = pixelOf({x, 0.0f, -5.0f});
            lo = std::min(lo, test::luminance(img.at(p.x, p.y)));
            hi = std::max(hi, test::luminance(img.at(p.x, p.y)));
        }
        return hi - lo;
    };
    for (const auto& [level, drawn] : {std::pair{0, false}, std::pair{2, true}, std::pair{4, true}}) {
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        const CapturedImage img = frame();
        if (drawn) EXPECT_GT(spread(img), 0.2f);
        else EXPECT_LT(spread(img), 0.03f);
    }
}

TEST_F(GlScene, FogFadesTheFarGroundIntoTheFogColourOnlyWhileOn) {
    EnvironmentSettings s = env->settings();
    // About 27 m from the camera, past the fog's end at 20, so the fog colour should have taken
    // over. The near point is less than 7 m away, short of the start at 8.
    const glm::ivec2 far = pixelOf({0.0f, 0.0f, 18.0f});
    const glm::ivec2 near = pixelOf({-2.0f, 0.0f, -4.0f});
    const CapturedImage clear = frame();
    s.fog = true;
    s.fogStart = 8.0f;
    s.fogEnd = 20.0f;
    s.fogColor = {0.9f, 0.1f, 0.9f, 1.0f};
    env->setSettings(s);
    const CapturedImage foggy = frame();
    keep(foggy, "fog");
    // Blue tells the two apart because the fog is set to 0.9 there, while the ground's own blue is
    // lower.
    EXPECT_GT(foggy.at(far.x, far.y).b, clear.at(far.x, far.y).b + 0.3f);
    EXPECT_NEAR(foggy.at(near.x, near.y).g, clear.at(near.x, near.y).g, 0.01f);  // nearer than the fog starts
}

TEST_F(GlScene, ALitSurfaceShowsItsTexture) {
    // Two texels side by side, white on the left and blue on the right. Nearest filtering and
    // clamping keep the colours from blending at the middle and at the outer edges.
    auto checker = std::make_shared<Texture>(2, 1, Color{1, 1, 1, 1});
    checker->setPixel(1, 0, {0, 0, 1, 1});
    checker->setFilter(TextureFilter::Nearest);
    checker->setWrap(TextureWrap::Clamp);
    auto paint = Material::create(ShaderKind::Lit, {1, 1, 1, 1});
    paint->setMainTexture(checker);
    GameObject& board = scene->createObject("Board");
    board.addComponent<MeshRenderer>(makeBuiltinMesh("quad"), paint);
    board.transform().setPosition({2.5f, 2.0f, -1.0f});
    board.transform().setLocalScale({2, 2, 1});
    const CapturedImage img = frame();
    keep(img, "lit-texture");
    // The quad faces -z, towards the camera: u runs left to right as the camera sees it.
    const Color left = img.at(pixelOf({2.0f, 2.0f, -1.0f}).x, pixelOf({2.0f, 2.0f, -1.0f}).y);
    const Color right = img.at(pixelOf({3.0f, 2.0f, -1.0f}).x, pixelOf({3.0f, 2.0f, -1.0f}).y);
    EXPECT_GT(left.r, left.b * 0.8f);
    EXPECT_GT(left.g, 0.3f);
    EXPECT_LT(right.r, 0.15f);
    EXPECT_GT(right.b, 0.3f);
}

TEST_F(GlScene, MultisamplingNeverTakesMoreSamplesThanTheLevelAsksFor) {
    for (int level = kMinQualityLevel; level <= kMaxQualityLevel; ++level) {
        render->settings().setQualityLevel(level);
        // The sample count is read after a frame at the new level, because the setting alone draws
        // nothing.
        frame();
        const int asked = qualityLevel(level).msaaSamples;
        // At most, not equal: a driver may offer fewer samples than the level asks for.
        EXPECT_LE(backend->samplesUsed(), asked) << "level " << level;
    }
    // Where the driver has 4×, the richest level gets it.
    if (backend->maxSamples() >= 4) {
        // The loop ended on the highest level, so the count still belongs to that frame.
        EXPECT_EQ(backend->samplesUsed(), 4);
    }
}

TEST_F(GlScene, RenderScaleKeepsThePictureInPlace) {
    for (float scale : {kRenderScaleLow, kRenderScaleMedium, kRenderScaleHigh}) {
        SCOPED_TRACE(scale);
        render->settings().setRenderScale(scale);
        const CapturedImage img = frame();
        // The scene is drawn at a fraction of the size, but the capture has the window's full
        // width, so pixelOf needs no correction for the scale.
        EXPECT_EQ(img.width, 1280);
        const glm::ivec2 box = pixelOf({0.0f, 0.5f, 0.0f});
        const Color c = img.at(box.x, box.y);
        EXPECT_GT(c.r, c.g * 2.0f);
        if (scale == kRenderScaleLow) keep(img, "render-scale-0.6");
    }
}

TEST_F(GlScene, AMirrorCameraDrawsIntoATextureShownOnAQuad) {
    // A camera looking at a green wall, drawing into a texture; a screen in the main view shows it.
    GameObject& wall = scene->createObject("Wall");
    wall.addComponent<MeshRenderer>(makeBox({4, 4, 0.2f}), Material::create(ShaderKind::Unlit, {0.1f, 0.9f, 0.2f, 1}));
    wall.transform().setPosition({0, 2, 30});
    auto target = Texture::renderTarget(256, 256);
    GameObject& mirrorCam = scene->createObject("Mirror Camera");
    Camera& mirror = mirrorCam.addComponent<Camera>();
    mirror.setTargetTexture(target);
    // A lower depth draws earlier. The texture is therefore filled before the main camera shows
    // it, which this test needs because it draws a single frame.
    mirror.setDepth(-1.0f);
    // The narrow view makes the wall fill the square texture: at 9.9 m, half of 20 degrees reaches
    // 1.75 m from the centre, and the wall reaches 2 m.
    mirror.setFieldOfView(20.0f);
    mirrorCam.transform().setPosition({0, 2, 20});
    auto screenMaterial = Material::create(ShaderKind::Unlit, {1, 1, 1, 1});
    screenMaterial->setMainTexture(target);
    GameObject& screen = scene->createObject("Mirror");
    screen.addComponent<MeshRenderer>(makeBuiltinMesh("quad"), screenMaterial);
    screen.transform().setPosition({-2.5f, 2.0f, 0.0f});
    screen.transform().setLocalScale({2, 2, 1});
    const CapturedImage img = frame();
    keep(img, "mirror");
    // The line from the main camera through the quad's centre passes well to the side of the real
    // wall, so green at this pixel has to come from the texture.
    const glm::ivec2 p = pixelOf({-2.5f, 2.0f, 0.0f});
    const Color c = img.at(p.x, p.y);
    EXPECT_GT(c.g, 0.7f);
    EXPECT_LT(c.r, 0.3f);
}

TEST_F(GlScene, ASecondCameraDrawsOverItsViewportAfterTheFirst) {
    GameObject& o = scene->createObject("Rear View");
    Camera& rear = o.addComponent<Camera>();
    // Above the main camera's depth, so this view is drawn later and lands on top.
    rear.setDepth(1.0f);
    rear.setClear(CameraClear::Color);
    rear.setBackground({0.9f, 0.1f, 0.9f, 1});
    // Viewports are fractions counted from the lower left, so this is the top right quarter each
    // way: columns 960 to 1279 and rows 0 to 179 of the capture. Pixel (1270, 10) is inside it,
    // (10, 10) and (900, 200) are outside.
    rear.setViewport({0.75f, 0.75f, 0.25f, 0.25f});
    o.transform().setPosition({0, 50, 0});
    o.transform().lookAt({0, 100, 0});  // at the empty sky: only the background shows
    const CapturedImage img = frame();
    EXPECT_GT(img.at(1270, 10).b, 0.8f);
    EXPECT_GT(img.at(1270, 10).r, 0.8f);
    EXPECT_LT(img.at(10, 10).r, 0.8f);
    EXPECT_LT(img.at(900, 200).g, img.at(900, 200).b + 0.5f);
    EXPECT_GT(img.at(900, 200).g, 0.2f);  // below the inset: the main camera's sky
}

TEST_F(GlScene, AKeptViewShowsItsLastPictureUntilItIsDrawnAgain) {
    // A small rear view at half its size every second frame, looking at a wall that turns from
    // green to red: frames between its turns still show green.
    auto wallColour = Material::create(ShaderKind::Unlit, {0.1f, 0.9f, 0.2f, 1});
    GameObject& wall = scene->createObject("Wall");
    wall.addComponent<MeshRenderer>(makeBox({40, 40, 0.2f}), wallColour);
    wall.transform().setPosition({0, 50, 30});
    GameObject& o = scene->createObject("Rear View");
    Camera& rear = o.addComponent<Camera>();
    rear.setDepth(1.0f);
    rear.setViewport({0.75f, 0.75f, 0.25f, 0.25f});
    rear.setResolutionScale(0.5f);
    rear.setUpdateInterval(2);
    o.transform().setPosition({0, 50, 20});
    for (int level : {2, 5}) {  // drawn straight to the window, and into a multisampled buffer
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        // Back to green for the second level, since the first pass leaves the wall red.
        wallColour->setColor({0.1f, 0.9f, 0.2f, 1});
        // Two frames, because with an interval of two either one may be the frame that redraws the
        // view.
        CapturedImage img = frame();
        img = frame();  // drawn green at least once by now
        EXPECT_GT(img.at(1200, 80).g, 0.7f);
        EXPECT_LT(img.at(900, 300).g, img.at(900, 300).b + 0.5f) << "below the inset: the main view";
        wallColour->setColor({0.9f, 0.1f, 0.1f, 1});
        bool sawNew = false;
        // Three frames in a row must include a redraw at an interval of two, whichever frame the
        // cycle has reached.
        for (int f = 0; f < 3; ++f) {
            img = frame();
            // Asks the renderer whether it redrew the view instead of assuming a phase. Index 1 is
            // the rear view, which follows the main camera in depth order.
            const bool redrawn = render->lastFrame().cameras.at(1).redraw;
            const Color c = img.at(1200, 80);
            if (redrawn) sawNew = true;
            // Before the first redraw the kept picture must still be green. Afterwards it must
            // stay red, also in frames that do not redraw, because the wall keeps its new colour.
            if (!sawNew) {
                EXPECT_GT(c.g, 0.7f) << "frame " << f << ": the kept picture";
            } else {
                EXPECT_GT(c.r, 0.7f) << "frame " << f << ": drawn again";
            }
        }
        EXPECT_TRUE(sawNew);
        keep(img, "kept-view-" + std::to_string(level));
    }
}

// A level-like scene with every kind of surface, light and effect, built the way a background
// load builds it: asleep, so nothing of it is listed for drawing yet.
std::unique_ptr<Scene> richScene(Runtime& runtime) {
    // Returns a scene the runtime does not own yet. The caller passes it to sceneBuilt and then
    // hands it over with adoptScene.
    auto next = std::make_unique<Scene>(runtime, "next");
    // Has to come before the first object is created, so that the whole scene is put together
    // asleep.
    next->holdLifecycle();
    GameObject& cam = next->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.addComponent<PostProcessing>();
    cam.transform().setPosition({0.0f, 4.0f, -9.0f});
    cam.transform().lookAt({0.0f, 0.5f, 0.0f});
    next->createObject("Sun").addComponent<Light>().transform().lookAt({1.0f, -0.7f, 0.6f});
    GameObject& lamp = next->createObject("Lamp");
    lamp.addComponent<Light>().setType(LightType::Point);
    lamp.transform().setPosition({0.0f, 2.0f, 0.0f});
    EnvironmentSettings fog;
    fog.fog = true;
    next->createObject("Environment").addComponent<Environment>().setSettings(fog);
    auto textured = Material::create(ShaderKind::Lit, {1, 1, 1, 1});
    textured->setMainTexture(std::make_shared<Texture>(4, 4, Color{0.2f, 0.8f, 0.3f, 1.0f}));
    auto glass = Material::create(ShaderKind::Lit, {0.5f, 0.6f, 0.9f, 0.4f});
    glass->setTransparent(true);
    // Four surfaces that need different drawing: plain lit, lit with a texture, lit and
    // transparent, and unlit. Each is used for one near and one far box, eight boxes at x = -6,
    // -2, 2 and 6.
    const std::shared_ptr<Material> looks[] = {Material::create(ShaderKind::Lit, {0.6f, 0.6f, 0.5f, 1}), textured, glass,
                                               Material::create(ShaderKind::Unlit, {0.9f, 0.2f, 0.2f, 1})};
    float x = -6.0f;
    for (const auto& m : looks) {
        for (float z : {0.0f, 400.0f}) {  // near, in the sun's shadow box, and far beyond it
            GameObject& o = next->createObject("Box");
            o.addComponent<MeshRenderer>(makeBox(), m);
            o.transform().setPosition({x, 0.5f, z});
        }
        x += 4.0f;
    }
    return next;
}

TEST_F(GlScene, ASceneGotReadyBehindTheLoadingScreenBuildsNothingInItsFirstFrame) {
    for (int level : {2, 4}) {
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        // Built afresh for each level, because adoptScene takes the scene away at the end of the
        // pass.
        std::unique_ptr<Scene> next = richScene(runtime);
        // Read after the level is set and the scene is made, so the rise measured below comes from
        // sceneBuilt alone.
        const int before = backend->programsBuilt();
        render->sceneBuilt(*next);  // as the runtime does once the load is built
        const int ready = backend->programsBuilt();
        EXPECT_GT(ready, before) << "the scene's variants are built while it loads";
        runtime.adoptScene(std::move(next));
        frame();
        frame();
        // Equal, not merely close: one variant missed by the preparation raises the count. The
        // second frame catches variants that the first did not need.
        EXPECT_EQ(backend->programsBuilt(), ready) << "its first frames find every variant built";
    }
}

TEST_F(GlScene, ASignThatPaintsItsPictureAsItIsCreatedFindsItsVariantBuilt) {
    // A scene with no picture on any lit surface when it is got ready; then a sign's object is
    // created and paints one, in the sun's shadow box.
    render->settings().setQualityLevel(2);
    auto next = std::make_unique<Scene>(runtime, "next");
    next->holdLifecycle();
    GameObject& cam = next->createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0.0f, 4.0f, -9.0f});
    cam.transform().lookAt({0.0f, 0.5f, 0.0f});
    next->createObject("Sun").addComponent<Light>().transform().lookAt(sunDirection);
    next->createObject("Ground").addComponent<MeshRenderer>(makePlane({40.0f, 40.0f}),
                                                            Material::create(ShaderKind::Lit, {0.5f, 0.6f, 0.5f, 1}));
    // Called while the ground is the one surface in the scene, and it has no texture. The
    // preparation thus has to include the textured lit variant without having seen a material that
    // uses it.
    render->sceneBuilt(*next);
    const int ready = backend->programsBuilt();
    // Added after the count was read but before the scene is adopted, so its first drawing falls
    // into the frame below.
    GameObject& sign = next->createObject("Sign");
    auto board = Material::create(ShaderKind::Lit, {1, 1, 1, 1});
    board->setMainTexture(std::make_shared<Texture>(8, 4, Color{0.9f, 0.9f, 0.2f, 1.0f}));
    sign.addComponent<MeshRenderer>(makeBox({2.0f, 1.0f, 0.1f}), board);
    sign.transform().setPosition({1.0f, 1.0f, 0.0f});
    runtime.adoptScene(std::move(next));
    frame();
    EXPECT_EQ(backend->programsBuilt(), ready);
}

// A check on the measuring itself: if the counter stood still here, the equal counts in the tests
// before would prove nothing.
TEST_F(GlScene, WithoutGettingReadyTheFirstFrameBuildsWhatItDraws) {
    // The counter the test above reads does see a first frame's own building.
    render->settings().setQualityLevel(5);  // 36 shadow taps: a variant no other test builds
    const int before = backend->programsBuilt();
    frame();
    EXPECT_GT(backend->programsBuilt(), before);
}

TEST_F(GlScene, PostProcessingDarkensTheCornersOnlyWhileSwitchedOn) {
    // Multisampled, and drawn with no copy of the picture (straight into the window otherwise),
    // with a mirror-like kept view drawn after the graded one.
    GameObject& rearObject = scene->createObject("Rear View");
    Camera& rear = rearObject.addComponent<Camera>();
    rear.setDepth(1.0f);
    rear.setClear(CameraClear::Color);
    rear.setBackground({0.9f, 0.1f, 0.9f, 1});
    rear.setViewport({0.75f, 0.75f, 0.25f, 0.25f});
    rear.setResolutionScale(0.5f);
    rearObject.transform().setPosition({0, 50, 0});
    rearObject.transform().lookAt({0, 100, 0});
    PostProcessing& pp = camera->gameObject().addComponent<PostProcessing>();
    ColorGrading g;
    // The vignette is the effect under test. Contrast and saturation are set to 1 so that the
    // middle of the picture can be expected to match the plain one.
    g.vignette = 1.0f;
    g.contrast = 1.0f;
    g.saturation = 1.0f;
    pp.setGrading(g);
    for (int level : {5, 2}) {
        SCOPED_TRACE(level);
        render->settings().setQualityLevel(level);
        // The component stays on the camera throughout; just the render setting decides whether
        // its effect is applied.
        render->settings().setPostProcessing(false);
        const CapturedImage plain = frame();
        render->settings().setPostProcessing(true);
        const CapturedImage graded = frame();
        keep(graded, "vignette-" + std::to_string(level));
        // Pixel (5, 715) is in the bottom left corner, where the vignette is strong and the inset
        // at the top right does not reach. Pixel (640, 500) below is near the middle and should
        // hardly change.
        EXPECT_LT(test::luminance(graded.at(5, 715)), test::luminance(plain.at(5, 715)) * 0.7f);
        EXPECT_NEAR(test::luminance(graded.at(640, 500)), test::luminance(plain.at(640, 500)), 0.03f);
        EXPECT_GT(graded.at(1270, 10).r, 0.8f) << "the view drawn after the graded one shows over it";
        EXPECT_GT(graded.at(1270, 10).b, 0.8f);
        render->settings().setPostProcessing(false);
        const CapturedImage off = frame();
        // Taken after a graded frame, so this also shows that nothing of the effect carries over
        // once it is off.
        EXPECT_NEAR(test::luminance(off.at(5, 715)), test::luminance(plain.at(5, 715)), 0.01f);
    }
}

TEST_F(GlScene, SharpenRaisesTheContrastOfAnEdge) {
    // The middle of the box's upper front edge, where the top face meets the front face in a
    // different brightness.
    const glm::ivec2 top = pixelOf({0.0f, 1.0f, -0.5f});
    // Finds the largest step in luminance between two pixels one above the other, within six rows
    // of the edge. Taking the maximum spares the test from knowing the exact row of the edge.
    const auto edge = [&](const CapturedImage& img) {
        float most = 0.0f;
        for (int y = top.y - 6; y < top.y + 6; ++y)
            most = std::max(most, std::abs(test::luminance(img.at(top.x, y)) - test::luminance(img.at(top.x, y + 1))));
        return most;
    };
    // Drawing small and enlarging blurs the edge, which leaves the sharpening something to
    // restore.
    render->settings().setRenderScale(kRenderScaleLow);
    const float soft = edge(frame());
    camera->gameObject().addComponent<Sharpen>().setStrength(0.8f);
    const float sharp = edge(frame());
    EXPECT_GT(sharp, soft * 1.2f);
}

TEST_F(GlScene, AMaskMaterialCoversTheImageWhereItsTextureIsOpaque) {
    // The whole texture starts transparent and the left texel is then made opaque, so the mask
    // should cover columns 0 to 639 and leave the rest open.
    auto mask = std::make_shared<Texture>(2, 1, Color{1, 1, 1, 0});
    mask->setPixel(0, 0, {1, 1, 1, 1});
    mask->setFilter(TextureFilter::Nearest);
    mask->setWrap(TextureWrap::Clamp);
    auto material = Material::create(ShaderKind::ScreenMask, {0.0f, 0.0f, 0.6f, 1.0f});
    material->setMainTexture(mask);
    camera->gameObject().addComponent<MaskEffect>(material);
    const CapturedImage img = frame();
    keep(img, "mask");
    // Where the mask is opaque its colour replaces the scene completely: 0.6 of 255 is 153, with
    // no red or green left from behind.
    EXPECT_EQ(img.at(100, 600), (Color{0.0f, 0.0f, 153 / 255.0f, 1.0f}));
    EXPECT_GT(img.at(1100, 600).g, 0.3f);  // the ground shows through on the right
}

TEST_F(GlScene, TheTwoDLayerDrawsRoundedClippedPanelsAndText) {
    std::string error;
    auto font = FontLibrary(std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content" / "fonts").defaultFont(&error);
    ASSERT_TRUE(font) << error;
    // The layer has to be filled before frame() is called, since that is what draws it.
    DrawList2D& ui = render->overlay();
    // The radius of 20 puts the corner's centre at (120, 120). Pixel (101, 101) is about 27 from
    // it and so falls outside the curve.
    ui.rect({100, 100, 300, 200}, {{1, 1, 0, 1}, nullptr, {0, 0, 1, 1}, 20.0f, 1.0f});
    // The clip ends at 450 and the rectangle at 500, so column 425 shows the colour and 475 does
    // not.
    ui.pushClip({400, 100, 450, 200});
    ui.rect({400, 100, 500, 200}, {{0, 1, 1, 1}});
    ui.popClip();
    ui.text(*font, 48.0f, "HAUL 42%", PixelRect{600, 100, 1000, 200}, {1, 1, 1, 1}, TextAlign::Center, TextAlign::Center);
    const CapturedImage img = frame();
    keep(img, "overlay");
    EXPECT_EQ(img.at(200, 150), (Color{1, 1, 0, 1}));
    EXPECT_NE(img.at(101, 101), (Color{1, 1, 0, 1}));  // the rounded corner is cut away
    EXPECT_EQ(img.at(425, 150), (Color{0, 1, 1, 1}));
    EXPECT_NE(img.at(475, 150), (Color{0, 1, 1, 1}));  // clipped off
    int white = 0, strayWhite = 0;
    // Scans 20 pixels beyond the text's box on each side, so that glyphs running out of the box
    // are noticed as stray white. The softened edges of glyphs are not pure white and count for
    // neither.
    for (int y = 80; y < 220; ++y)
        for (int x = 580; x < 1020; ++x) {
            const bool w = img.at(x, y) == Color{1, 1, 1, 1};
            const bool inside = x >= 600 && x < 1000 && y >= 100 && y < 200;
            (inside ? white : strayWhite) += w;
        }
    EXPECT_GT(white, 1500);
    EXPECT_EQ(strayWhite, 0);
}

TEST_F(GlScene, WhatOpaquePanelsAndTheKeptViewsDrawnLastCoverIsLeftOutAndNothingElse) {
    // An opaque panel at the top left, a kept inset at the top right with a plain camera after it
    // whose view overlaps the inset (so that inset is not the last word on its pixels), and a kept
    // inset at the bottom left that is. Everywhere else the picture is the view without them.
    const CapturedImage bare = frame();
    // Adds a camera in the same pose as the main one and returns its object so that the caller can
    // move it. The reduced resolution is what makes a view a kept one here.
    const auto view = [&](const char* name, float depth, glm::vec4 viewport, CameraClear clear, bool kept) -> GameObject& {
        GameObject& o = scene->createObject(name);
        Camera& c = o.addComponent<Camera>();
        c.setDepth(depth);
        c.setViewport(viewport);
        c.setClear(clear);
        if (kept) c.setResolutionScale(0.5f);
        o.transform().setPosition({0.0f, 4.0f, -9.0f});
        o.transform().lookAt({0.0f, 0.5f, 0.0f});
        return o;
    };
    view("Kept Inset", 1.0f, {0.70f, 0.70f, 0.25f, 0.25f}, CameraClear::Sky, true);
    // Over the main view's sky, where nothing wrote depth: it draws its wall wherever it looks.
    GameObject& after = view("After It", 2.0f, {0.60f, 0.60f, 0.20f, 0.20f}, CameraClear::None, false);
    // Lifted 60 m up, facing a wall of its own, so that its picture is a flat magenta unlike that
    // of the inset it overlaps. They overlap from 0.70 to 0.80 in both directions.
    after.transform().setPosition({0.0f, 60.0f, 0.0f});
    after.transform().lookAt({0.0f, 60.0f, 10.0f});
    GameObject& wall = scene->createObject("Wall");
    wall.addComponent<MeshRenderer>(makeBox({20, 20, 0.2f}), Material::create(ShaderKind::Unlit, {0.9f, 0.1f, 0.9f, 1}));
    wall.transform().setPosition({0.0f, 60.0f, 3.0f});
    view("Last Kept Inset", 3.0f, {0.05f, 0.05f, 0.20f, 0.20f}, CameraClear::Sky, true);
    const PixelRect panel{100, 60, 400, 200};  // in 2D-layer pixels, from the top left
    render->overlay().rect(panel, {{1, 1, 0, 1}});
    const CapturedImage img = frame();
    keep(img, "covered");

    // Tells whether a pixel's centre lies in a viewport. The row is flipped first, and a positive
    // margin widens the area on all sides.
    const auto in = [&](int x, int y, glm::vec4 vp, float margin) {
        // Viewports count from the lower left, the picture's rows from the top.
        const float fx = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
        const float fy = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(img.height);
        return fx >= vp.x - margin && fx <= vp.x + vp.z + margin && fy >= vp.y - margin && fy <= vp.y + vp.w + margin;
    };
    int changed = 0, insetShowsThrough = 0, wallPixels = 0;
    for (int y = 0; y < img.height; y += 2)
        for (int x = 0; x < img.width; x += 2) {
            const Color c = img.at(x, y);
            // Includes one pixel around the panel, where its edge may be softened. Those border
            // pixels are left out of the comparison; the ones wholly inside must match the panel's
            // colour.
            const bool onPanel = x >= panel.x0 - 1 && x <= panel.x1 + 1 && y >= panel.y0 - 1 && y <= panel.y1 + 1;
            if (onPanel) {
                const bool wholly = x > panel.x0 && x < panel.x1 - 1 && y > panel.y0 && y < panel.y1 - 1;
                if (wholly) {
                    EXPECT_EQ(c, (Color{1, 1, 0, 1})) << x << "," << y;
                }
                continue;
            }
            // The later camera's viewport drawn in by 0.01 on each side, so pixels on its border
            // do not count. This area includes the overlap with the kept inset.
            if (in(x, y, {0.61f, 0.61f, 0.18f, 0.18f}, 0.0f)) {
                ++wallPixels;
                // Adds one for each sample that is not the wall's magenta, which is what the inset
                // would leave if it were laid over this camera's picture.
                insetShowsThrough += !(c.r > 0.8f && c.g < 0.2f && c.b > 0.8f);
                continue;
            }
            // The first rectangle spans both views at the top right, from 0.60 to 0.95, with the
            // corners neither covers; the second is the inset at the bottom left. Pixels in them
            // are not compared.
            const bool onViews = in(x, y, {0.60f, 0.60f, 0.35f, 0.35f}, 0.01f) || in(x, y, {0.05f, 0.05f, 0.20f, 0.20f}, 0.01f);
            if (!onViews) changed += !(c == bare.at(x, y));
        }
    EXPECT_EQ(changed, 0) << "pixels around the panel and the views that are not what the view alone shows";
    // The area holds about 7500 samples, so this fails if the region was worked out wrongly and
    // the next check had next to nothing to look at.
    EXPECT_GT(wallPixels, 1000);
    EXPECT_EQ(insetShowsThrough, 0) << "pixels of the camera drawn after the kept inset that show the inset";
}

TEST_F(GlScene, AScreenshotIsWrittenTopRowFirst) {
    render->overlay().rect({0, 0, 1280, 10}, {{1, 0, 0, 1}});
    const std::string path = std::string(BACKHAUL_BINARY_DIR) + "/screenshots/screenshot-test.png";
    // A file left by an earlier run would otherwise let the test pass without a new one being
    // written.
    std::filesystem::remove(path);
    // The request just notes the path; the file is there once the next frame has been drawn.
    render->requestScreenshot(path);
    frame();
    EXPECT_EQ(render->lastScreenshotError(), "");
    EXPECT_TRUE(runtime.log().contains("screenshot written: " + path));
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(px);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // The first pixel of the file is in the red strip along the top. Written bottom row first, the
    // file would start with ground instead.
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    stbi_image_free(px);
}

TEST(GlesContext, TheShadersBuildAsGles3AndDrawAFrame) {
    std::string error;
    Window* window = test::sharedWindow(true, error);
    if (!window) GTEST_SKIP() << "no GLES 3 context here: " << error;
    // The tests above use the other shared window, so this one's context has to be made current
    // before the backend is created.
    window->makeCurrent();
    auto backend = GlBackend::create(true, error);
    ASSERT_TRUE(backend) << error;
    ManualClock clock;
    Runtime runtime(clock);
    // Declared after the backend and the runtime it refers to, so it is destroyed before both.
    RenderSystem render(runtime, *backend, window);
    Scene& scene = runtime.createScene("gles");
    scene.createObject("cam").addComponent<Camera>();
    scene.createObject("sun").addComponent<Light>().transform().setEulerAngles({50, 0, 0});
    auto& box = scene.createObject("box").addComponent<MeshRenderer>(makeBox(), Material::create(ShaderKind::Lit, {1, 0, 0, 1}));
    // The camera is left where it was created, at the origin facing +z, so the box is straight
    // ahead and covers the middle of the picture.
    box.transform().setPosition({0, 0, 5});
    render.settings().setQualityLevel(4);
    render.requestCapture();
    runtime.addSystem(render);
    clock.advance(0.02);
    runtime.frame();
    // The system is a local object that goes away before the runtime does, so it is taken off the
    // runtime first.
    runtime.removeSystem(render);
    CapturedImage img;
    ASSERT_TRUE(render.takeCapture(img));
    EXPECT_EQ(backend->lastError(), 0u);
    EXPECT_GT(img.at(img.width / 2, img.height / 2).r, 0.5f);
}

}  // namespace
}  // namespace bh
