// The test track as the player first sees it, drawn through GL: the truck stands in the picture in
// its own paint and throws a shadow on the ground on the side away from the sun.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "tests/content/VisualShell.h"
#include "tests/platform/render/GlHarness.h"
#include "tests/support/SceneSteps.h"

// Mesa's software rasterizer keeps a few allocations until the process ends; they are the
// driver's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace bh {
namespace {

// Colour without brightness, so the sunlit and the shaded faces of one paint agree.
glm::vec3 chroma(const Color& c) {
    const float sum = c.r + c.g + c.b;
    return sum > 1e-3f ? glm::vec3(c.r, c.g, c.b) / sum : glm::vec3(1.0f / 3.0f);
}

class TestTrackRender : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = test::sharedWindow(false, error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
        window->makeCurrent();
        backend = GlBackend::create(false, error);
        ASSERT_TRUE(backend) << error;
        registerGameComponents(registry);
        ASSERT_EQ(library.open(), "");
        runtime.setSceneSource(&library);
        ASSERT_EQ(runtime.loadSceneNow(library.buildIndexOf("scenes/TestTrack.json")), "");
        track = runtime.scene();
    }
    void TearDown() override {
        if (render) runtime.removeSystem(*render);
        render.reset();
        backend.reset();
    }

    // Only the simulation runs while the vehicles settle: drawing those frames would show nothing.
    void settle(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) test::stepFrame(clock, runtime, 0.02);
    }
    CapturedImage draw(int qualityLevel) {
        render = std::make_unique<RenderSystem>(runtime, *backend, window);
        runtime.addSystem(*render);
        render->settings().setQualityLevel(qualityLevel);
        render->requestCapture();
        test::stepFrame(clock, runtime, 1.0 / 60.0);
        CapturedImage img;
        EXPECT_TRUE(render->takeCapture(img));
        EXPECT_EQ(backend->lastError(), 0u);
        return img;
    }

    // Where a world point lands in the picture; fails the test when it is not in it.
    glm::ivec2 pixelOf(const glm::vec3& world) const {
        const glm::ivec2 size = render->screenSize();
        const glm::vec3 p = Camera::main(*track)->worldToScreenPoint(world, size);
        EXPECT_GT(p.z, 0.0f) << "behind the camera";
        EXPECT_TRUE(p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(size.x) && p.y < static_cast<float>(size.y))
            << "off the picture at " << p.x << ", " << p.y;
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }
    // Mean luminance of the 5×5 pixels around `at`, steadier than one pixel on a filtered shadow.
    static float luminanceAround(const CapturedImage& img, const glm::ivec2& at) {
        float sum = 0.0f;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) sum += test::luminance(img.at(at.x + dx, at.y + dy));
        return sum / 25.0f;
    }
    const Light& sun() const {
        for (const GameObject* o : track->roots())
            if (const auto* l = o->getComponent<Light>(); l && l->type() == LightType::Directional) return *l;
        throw std::runtime_error("the test track has no sun");
    }

    ComponentRegistry registry;
    ContentLibrary library{registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    ManualClock clock;
    Runtime runtime{clock};
    Scene* track = nullptr;
    Window* window = nullptr;
    std::unique_ptr<GlBackend> backend;
    std::unique_ptr<RenderSystem> render;
};

TEST_F(TestTrackRender, TheParkedTruckShowsItsPaintAndShadowsTheGroundAwayFromTheSun) {
    settle(3.0f);
    const CapturedImage img = draw(3);
    const std::string png = std::string(BACKHAUL_BINARY_DIR) + "/screenshots/test-track.png";
    EXPECT_EQ(img.writePng(png), "");

    // The cab's paint covers much of the picture around where the cab's middle lands.
    const GameObject* cab = track->find("/PlayerTruck/Cab");
    ASSERT_NE(cab, nullptr);
    const MeshRenderer* shell = test::visualShell(*cab);
    ASSERT_NE(shell, nullptr);
    const glm::vec3 paint = chroma(shell->material()->color());
    const auto painted = [&](const glm::ivec2& at) {
        const glm::vec3 d = glm::abs(chroma(img.at(at.x, at.y)) - paint);
        return std::max({d.x, d.y, d.z}) < 0.08f;
    };
    const glm::ivec2 centre = pixelOf(cab->transform().position());
    int inPaint = 0, all = 0;
    for (int y = centre.y - 24; y <= centre.y + 24; ++y)
        for (int x = centre.x - 24; x <= centre.x + 24; ++x, ++all) inPaint += painted({x, y});
    EXPECT_GT(inPaint, all / 4) << "paint around the cab at " << centre.x << ", " << centre.y;

    // The cab's shadow: the ground where the sun's ray through the cab's middle lands, against the
    // same spot mirrored to the truck's sunny side.
    const glm::vec3 toGround = glm::normalize(sun().transform().forward());
    ASSERT_LT(toGround.y, -0.1f);
    const glm::vec3 middle = cab->transform().position();
    const glm::vec3 shadowSpot = middle + toGround * (middle.y / -toGround.y);
    const Transform& truck = track->find("/PlayerTruck")->transform();
    glm::vec3 mirrored = truck.inverseTransformPoint(shadowSpot);
    mirrored.x = -mirrored.x;
    glm::vec3 sunnySpot = truck.transformPoint(mirrored);
    sunnySpot.y = 0.0f;
    ASSERT_GT(glm::length(sunnySpot - shadowSpot), 2.0f) << "the sun stands along the truck: no side is away from it";
    const glm::ivec2 sp = pixelOf(shadowSpot), lp = pixelOf(sunnySpot);
    const float shaded = luminanceAround(img, sp), lit = luminanceAround(img, lp);
    EXPECT_LT(shaded, lit * 0.75f) << "shadow at " << sp.x << ", " << sp.y << ", sunny ground at " << lp.x << ", " << lp.y;
    EXPECT_FALSE(painted(lp)) << "the paint cannot be told from the ground";

    // The sky above: the environment's blue.
    const Color sky = img.at(img.width / 2, 10);
    EXPECT_GT(sky.b, sky.r);
}

}  // namespace
}  // namespace bh
