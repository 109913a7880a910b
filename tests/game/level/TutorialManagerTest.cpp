#include <gtest/gtest.h>

#include "game/level/UIManager.h"
#include "game/profile/ProfileKeys.h"
#include "tests/game/level/HudHarness.h"

namespace bh::test {
namespace {

// The HUD level as a tutorial level makes it: the tutorial object switched on and the HUD's own
// start message left to the tutorial.
nlohmann::json tutorialScene() {
    nlohmann::json scene = hudScene();
    for (auto& o : scene["objects"])
        if (o.value("template", "") == "level/LevelSystems")
            o["overrides"] = nlohmann::json::array(
                {{{"path", "Tutorial"}, {"active", true}},
                 {{"path", "UIManager"}, {"component", "UIManager"}, {"fields", {{"isTutorial", true}}}}});
    return scene;
}

struct Tutorial : HudHarness {
    bool shown(const std::string& panel) { return object(hud(panel)).activeInHierarchy(); }
};

TEST(TutorialManager, AFreshProfileSeesThePanelAndIsMarkedAtOnceAndOnlyOnce) {
    Tutorial t;
    t.startHud(tutorialScene());
    EXPECT_TRUE(t.shown("TutorialPanel"));
    EXPECT_EQ(t.store.getInt(profile::showTutorial), 1);
    // Closed without the tour, it stays closed and nothing else comes.
    EXPECT_TRUE(t.click(HudHarness::hud("TutorialPanel/Close")));
    t.runFor(20.0);
    EXPECT_FALSE(t.shown("TutorialPanel"));
    EXPECT_FALSE(t.shown("CameraTutorialPanel"));
    EXPECT_FALSE(t.shown("StartText"));
}

TEST(TutorialManager, AProfileThatSawItOrALevelWithoutItNeverOpensThePanel) {
    {
        Tutorial t;
        t.store.setInt(profile::showTutorial, 1);
        t.startHud(tutorialScene());
        t.runFor(1.0);
        EXPECT_FALSE(t.shown("TutorialPanel"));
    }
    {
        Tutorial t;
        t.startHud();
        t.runFor(1.0);
        EXPECT_FALSE(t.shown("TutorialPanel"));
        EXPECT_EQ(t.store.getInt(profile::showTutorial), 0);
    }
}

TEST(TutorialManager, TheTourShowsCameraThenZoomAndThePromptAfterTwelveAndAHalfSecondsWhilePaused) {
    Tutorial t;
    t.startHud(tutorialScene());
    ASSERT_TRUE(t.click(HudHarness::hud("TutorialPanel/Start")));
    const double start = t.now();
    EXPECT_FALSE(t.shown("TutorialPanel"));
    t.runtime.time().setTimeScale(0.0f);  // the waits are real time: pausing does not hold it
    // (seconds since the press, camera hint, zoom hint, prompt)
    struct Step {
        double at;
        bool camera, zoom, prompt;
    };
    const Step steps[] = {{0.4, false, false, false},  {0.6, true, false, false},   {4.4, true, false, false},
                          {4.6, false, false, false},  {7.4, false, false, false},  {7.6, false, true, false},
                          {12.4, false, true, false},  {12.6, false, false, false}, {14.9, false, false, false},
                          {15.1, false, false, true},  {23.9, false, false, true}};
    for (const Step& s : steps) {
        t.runUntil([&] { return t.now() - start >= s.at; }, 30.0);
        EXPECT_EQ(t.shown("CameraTutorialPanel"), s.camera) << s.at << " s";
        EXPECT_EQ(t.shown("ZoomTutorialPanel"), s.zoom) << s.at << " s";
        EXPECT_EQ(t.shown("StartText"), s.prompt) << s.at << " s";
        EXPECT_EQ(t.shown("DirArrow"), s.prompt) << s.at << " s";
    }
}

}  // namespace
}  // namespace bh::test
