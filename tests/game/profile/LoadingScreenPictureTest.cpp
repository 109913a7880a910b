// The splash scene's loading panel drawn into real pixels at a known progress.
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/GlHarness.h"
#include "tests/support/SceneSteps.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\n";
}

namespace bh {
namespace {

// Scene 0 from the game's content; every other scene takes 20 frames to build, so the bar
// passes through known values.
class SlowLevels : public SceneSource {
public:
    explicit SlowLevels(ContentLibrary& content) : content_(content) {}
    int sceneCount() const override { return content_.sceneCount(); }
    std::unique_ptr<SceneBuildJob> startBuild(int index, Runtime& rt) override {
        if (index == 0) return content_.startBuild(index, rt);
        return std::make_unique<Job>(rt, index);
    }

private:
    class Job : public SceneBuildJob {
    public:
        Job(Runtime& rt, int index) : scene_(std::make_unique<Scene>(rt, "slow", index)) { scene_->holdLifecycle(); }
        bool step() override { return ++done_ >= 20; }
        float fraction() const override { return static_cast<float>(done_) / 20.0f; }
        const std::string& error() const override { return error_; }
        std::unique_ptr<Scene> take() override { return std::move(scene_); }

    private:
        std::unique_ptr<Scene> scene_;
        int done_ = 0;
        std::string error_;
    };
    ContentLibrary& content_;
};

class LoadingPicture : public test::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerGameComponents(registry);
        ASSERT_EQ(content.open(), "");
        runtime.addSystem(tweens);
        runtime.services().provide(tweens);
        runtime.services().provide<KeyValueStore>(store);
        runtime.setSceneSource(&source);
        render->addOverlayPainter(painter);
        ASSERT_EQ(runtime.loadSceneNow(0), "");
    }
    void TearDown() override {
        if (render) render->removeOverlayPainter(painter);
        GlTest::TearDown();
    }

    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
    SlowLevels source{content};
    MemoryStore store;
    Tweens tweens{runtime.time()};
    CanvasPainter painter{runtime, std::filesystem::path(BACKHAUL_SOURCE_DIR) / "content"};
};

bool isBarFill(const Color& c) { return c.r > 0.85f && c.g > 0.55f && c.g < 0.75f && c.b < 0.35f; }

TEST_F(LoadingPicture, TheBarFillsToTheProgressAndThePercentageIsDrawn) {
    GameObject* panel = runtime.scene()->findIncludingInactive("/Canvas/LoadingPanel");
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    auto* loader = panel->getComponent<LoadingScreenBarSystem>();
    loader->loadingScreen(3);
    // A second of waiting, then the slow build: stop when the bar shows 0.45.
    while (!loader->bar || loader->bar->transform().localScale().x < 0.45f) {
        ASSERT_LT(runtime.time().frameCount(), 400);
        test::stepFrame(clock, runtime, 1.0 / 60.0);
    }
    CapturedImage img = frame();
    keep(img, "loading-bar");
    // The frame drawn moved the bar on by one more step of the build.
    const float shown = loader->bar->transform().localScale().x;
    ASSERT_GT(shown, 0.4f);
    ASSERT_LT(shown, 0.6f);
    EXPECT_EQ(loader->loadingText->text(), LoadingScreenBarSystem::percentText(shown));

    // The bar's track spans pixels x 240..1040 on row 507 of the 1280×720 window.
    const int row = 507;
    int filledTo = 0;
    for (int x = 240; x < 1040; ++x)
        if (isBarFill(img.at(x, row))) filledTo = x;
    EXPECT_NEAR(filledTo, 240 + shown * 800, 4) << "bar drawn to x " << filledTo;
    EXPECT_FALSE(isBarFill(img.at(900, row)));

    // The label ("50 %" or so) sits in its box around (640, 560).
    int ink = 0;
    for (int y = 533; y < 587; ++y)
        for (int x = 507; x < 773; ++x) ink += test::luminance(img.at(x, y)) > 0.7f;
    EXPECT_GT(ink, 150);
}

}  // namespace
}  // namespace bh
