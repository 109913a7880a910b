/*
 * Tests the loading panel's progress bar and the pictures that slide in on a loading screen, on a
 * manual clock that makes every frame 0.02 s long. For the bar, a scene source hands out builds
 * that need 20 steps, so progress passes through many values before the switch. The loader first
 * waits a second, then copies the load's progress to the bar and the text, and allows the switch
 * once it reads 0.9. That switch destroys the menu scene together with the bar and the loader, so
 * whatever is checked afterwards must be held outside that scene.
 */
#include <gtest/gtest.h>

#include "game/profile/LoadingScreen.h"
#include "game/profile/LoadingScreenBarSystem.h"
#include "platform/core/Runtime.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneSteps.h"

namespace bh {
namespace {

// A scene that takes `steps` frames to build.
class SlowJob : public SceneBuildJob {
public:
    // The scene exists from the start with its lifecycle held; only the report that it is finished
    // is delayed.
    SlowJob(Runtime& rt, int index, int steps) : scene_(std::make_unique<Scene>(rt, "slow", index)), steps_(steps) {
        scene_->holdLifecycle();
    }
    // Counts before comparing, so with 20 steps the 20th call is the first to return true.
    bool step() override { return ++done_ >= steps_; }
    float fraction() const override { return static_cast<float>(done_) / static_cast<float>(steps_); }
    const std::string& error() const override { return error_; }
    // Gives up ownership, so the scene can be taken only once.
    std::unique_ptr<Scene> take() override { return std::move(scene_); }

private:
    std::unique_ptr<Scene> scene_;
    int steps_;
    int done_ = 0;
    std::string error_;
};

class SlowSource : public SceneSource {
public:
    // Valid indexes run from 0 to 7, which makes the 7 loaded below the last one.
    int sceneCount() const override { return 8; }
    std::unique_ptr<SceneBuildJob> startBuild(int index, Runtime& rt) override {
        return std::make_unique<SlowJob>(rt, index, 20);
    }
};

// Keeps the bar's last scale when the scene holding it goes.
class ScaleAtUnload : public Component {
public:
    explicit ScaleAtUnload(glm::vec3& out) : out_(out) {}
    // Writes to a variable of the test, which can still be read when the bar no longer exists.
    void onDestroy() override { out_ = transform().localScale(); }

private:
    glm::vec3& out_;
};

// The order of the members matters: the runtime needs the clock, the tweens need the runtime's
// time, and the objects need the scene.
struct Harness {
    SlowSource source;
    ManualClock clock;
    Runtime runtime{clock};
    Tweens tweens{runtime.time()};
    // Build index 1 marks the menu; the tests compare against it to see whether the switch has
    // happened.
    Scene& scene = runtime.createScene("menu", 1);
    GameObject& panel = scene.createObject("LoadingPanel");
    GameObject& bar = scene.createObject("Bar", &panel);
    GameObject& label = scene.createObject("Percentage", &panel);
    LoadingScreenBarSystem& loader = panel.addComponent<LoadingScreenBarSystem>();

    Harness() {
        runtime.setSceneSource(&source);
        runtime.addSystem(tweens);
        runtime.services().provide(tweens);
        loader.bar = &bar;
        loader.loadingText = &label.addComponent<Text>();
    }
    void frame() { test::stepFrame(clock, runtime, 0.02); }
};

// Rounds to the nearest whole percent, so 0.456 gives 46. A result of 0 leaves out the digit but
// keeps the space, as 0.004 shows.
TEST(LoadingScreenBarSystem, PercentTextIsWholeDigitsThenASpaceAndPercent) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, " %"}, {0.004f, " %"}, {0.45f, "45 %"}, {0.456f, "46 %"}, {0.9f, "90 %"}, {1.0f, "100 %"}};
    for (auto [scale, text] : cases) EXPECT_EQ(LoadingScreenBarSystem::percentText(scale), text) << scale;
}

TEST(LoadingScreenBarSystem, DrivesTheBarAndTextAndAllowsTheSwitchInTheFirstFrameAtPointNine) {
    Harness h;
    h.loader.loadingScreen(7);
    // 49 frames of 0.02 s make 0.98 s, one frame short of the moment the load starts.
    for (int i = 0; i < 49; ++i) h.frame();  // the first second only waits
    EXPECT_FALSE(h.loader.async);

    h.frame();  // 1.0 s
    ASSERT_TRUE(h.loader.async);
    EXPECT_EQ(h.loader.async->buildIndex(), 7);
    EXPECT_EQ(h.bar.transform().localScale(), glm::vec3(0.0f, 0.9f, 1.0f));
    EXPECT_EQ(h.loader.loadingText->text(), " %");

    // A share of its own keeps the load readable after the loader has gone with the menu scene.
    std::shared_ptr<SceneLoad> load = h.loader.async;
    // A starting value that the bar is never given, so the final comparison also proves that
    // onDestroy ran.
    glm::vec3 lastScale{-1.0f};
    h.bar.addComponent<ScaleAtUnload>(lastScale);
    int framesReadingPointNine = 0;
    while (h.runtime.scene()->buildIndex() == 1) {
        // Ends the test if the switch never comes, instead of looping forever.
        ASSERT_LT(h.runtime.time().frameCount(), 200);
        // The routine reads the progress before this frame's share of the build is done.
        const float seen = load->progress();
        const bool heldAtPointNine = seen == 0.9f;
        // Still forbidden before the frame in which the routine reads 0.9, since allowing it is
        // that frame's own work.
        EXPECT_FALSE(load->allowSceneActivation());
        h.frame();
        framesReadingPointNine += heldAtPointNine;
        // The switch has destroyed the bar, so its scale must not be read below.
        if (h.runtime.scene()->buildIndex() != 1) break;
        EXPECT_FALSE(load->isDone());
        const glm::vec3 s = h.bar.transform().localScale();
        EXPECT_EQ(s, glm::vec3(seen, 0.9f, 1.0f));
        EXPECT_EQ(h.loader.loadingText->text(), LoadingScreenBarSystem::percentText(s.x));
    }
    // The routine saw 0.9 in exactly one frame, allowed the switch and jumped the bar to full.
    EXPECT_EQ(framesReadingPointNine, 1);
    // The jump to full happens in the frame that ends the menu, so only the scale saved at unload
    // can show it.
    EXPECT_EQ(lastScale, glm::vec3(1.0f, 0.9f, 1.0f));
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(h.runtime.scene()->buildIndex(), 7);
}

TEST(LoadingScreenBarSystem, APanelWithoutAPercentageOnlyMovesTheBar) {
    Harness h;
    h.loader.loadingText = nullptr;
    h.loader.loadingScreen(3);
    // 60 frames are 1.2 s: the second of waiting and about half of the 20 build steps, so the bar
    // has moved but still exists.
    for (int i = 0; i < 60; ++i) h.frame();
    EXPECT_GT(h.bar.transform().localScale().x, 0.0f);
    // 100 frames in all leave ample room for the 50 of waiting and the 20 of building.
    for (int i = 0; i < 40; ++i) h.frame();
    EXPECT_EQ(h.runtime.scene()->buildIndex(), 3);
}

TEST(LoadingScreen, SlidesTheTruckAndThenTheDriverIntoPlaceEachTimeThePanelShows) {
    Harness h;
    GameObject& canvas = h.scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>();
    GameObject& panel = h.scene.createObject("Panel", &canvas);
    panel.addComponent<RectTransform>();
    GameObject& truck = h.scene.createObject("Truck", &panel);
    GameObject& driver = h.scene.createObject("Driver", &panel);
    auto& truckRect = truck.addComponent<RectTransform>();
    auto& driverRect = driver.addComponent<RectTransform>();
    truckRect.setWorldX(-900.0f);
    driverRect.setWorldX(900.0f);
    // Switched off first, so that both pictures are assigned before the panel shows and the slide
    // starts.
    panel.setActive(false);
    auto& screen = panel.addComponent<LoadingScreen>();
    screen.Truck = &truckRect;
    screen.Driver = &driverRect;

    panel.setActive(true);
    for (int i = 0; i < 10; ++i) h.frame();  // 0.2 s: the truck is on its way, the driver waits
    EXPECT_GT(truckRect.worldX(), -900.0f);
    EXPECT_LT(truckRect.worldX(), -145.0f);
    // Exact equality, because the driver must not have moved at all yet.
    EXPECT_EQ(driverRect.worldX(), 900.0f);
    // 45 frames, or 0.9 s, are enough for both slides, one after the other.
    for (int i = 0; i < 35; ++i) h.frame();
    EXPECT_NEAR(truckRect.worldX(), LoadingScreen::kTruckX, 1e-3f);
    EXPECT_NEAR(driverRect.worldX(), LoadingScreen::kDriverX, 1e-3f);

    // Shown again: the pictures slide in from wherever they were left.
    panel.setActive(false);
    // Starting points other than the first ones, to show that the slide does not depend on where
    // the pictures were left.
    truckRect.setWorldX(-600.0f);
    driverRect.setWorldX(600.0f);
    panel.setActive(true);
    for (int i = 0; i < 45; ++i) h.frame();
    EXPECT_NEAR(truckRect.worldX(), LoadingScreen::kTruckX, 1e-3f);
    EXPECT_NEAR(driverRect.worldX(), LoadingScreen::kDriverX, 1e-3f);
}

}  // namespace
}  // namespace bh
