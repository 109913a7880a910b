/*
 * Runs a truck's wiper rig in a loaded scene and watches three results: the blade's angle, the
 * dashboard light and the windscreen material's _Distortion value. Wiper() toggles the rig; while
 * it runs, the looping clip's events call back into the component to write the distortion, and
 * switching off starts a timed return that writes it step by step. Times are measured in game time
 * from the moment of the toggle, so the checks sit just before or just after a step is due.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/world/WiperComponent.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/render/AnimationController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/DashboardLight.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// A truck's wiper rig with one blade swept by a looping clip that wipes the drops away midway
// and lets them show at its end, its windscreen drops, the dashboard's wiper light, and the
// HUD's wiper button, which is called "Wiper" too.
constexpr const char* kScene = R"({
  "name": "wipers",
  "objects": [
    {"name": "HUD", "children": [{"name": "Wiper"}]},
    {"name": "Dashboard", "children": [{"name": "Wiper", "components": [{"type": "DashboardLight"}]}]},
    {"name": "Truck", "children": [
      {"name": "Windscreen", "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad"}}]},
      {"name": "WiperRig", "children": [{"name": "Blade"}], "components": [
        {"type": "AnimationController", "fields": {"parameters": ["runWiper"], "targets": ["/Truck/WiperRig/Blade"],
                                                   "rotations": [[0, 0, 80]], "blendTime": 0.4,
                                                   "clips": ["runWiper"], "clipLengths": [1.0], "clipLoops": [true],
                                                   "eventClips": ["runWiper", "runWiper"], "eventTimes": [0.5, 0.95],
                                                   "events": [[{"target": "/Truck/WiperRig", "call": "ClearRainDrops", "arg": 3}],
                                                              [{"target": "/Truck/WiperRig", "call": "showRainDrops", "arg": 0.5}]]}},
        {"type": "WiperComponent", "fields": {"frontWindow": "/Truck/Windscreen"}}
      ]}
    ]}
  ]
})";

struct WiperScene : GameRuntime {
    WiperScene() {
        EXPECT_EQ(loadScene("wipers.json", kScene), "");
        frame();
    }
    double gameTime() const { return runtime.time().time(); }
    // Frames until `seconds` of game time have passed since `from`.
    void runGameTimeFrom(double from, double seconds) {
        while (gameTime() - from < seconds - 1e-9) frame();
    }
    // Finds inactive objects too, which the tests need when they show the windscreen again or read
    // its material while it is hidden. The path must exist, as the result is dereferenced
    // unchecked.
    GameObject& object(const char* path) { return *runtime.scene()->findIncludingInactive(path); }
    WiperComponent& wiper() { return *object("/Truck/WiperRig").getComponent<WiperComponent>(); }
    DashboardLight& light() { return *object("/Dashboard/Wiper").getComponent<DashboardLight>(); }
    float distortion() {
        // 99: never written.
        auto material = object("/Truck/Windscreen").getComponent<MeshRenderer>()->material(0);
        // A missing material also reads as 99, so 99 means that nothing has set the distortion,
        // whichever of the two is absent.
        return material ? material->getFloat("_Distortion", 99.0f) : 99.0f;
    }
    // The size of the rotation in radians, whatever its axis or direction; 0 is the blade's pose
    // in the scene.
    float bladeTurn() { return glm::angle(object("/Truck/WiperRig/Blade").transform().localRotation()); }
};

TEST(WiperComponent, TheButtonTogglesTheWipersAndTheDashboardLightFollows) {
    WiperScene s;
    // The scene gives the component no light, and the HUD's button shares the name "Wiper", so the
    // component must have found the dashboard's one by itself.
    EXPECT_EQ(s.wiper().light, &s.light());
    s.wiper().Wiper();
    EXPECT_TRUE(s.wiper().isRunning);
    EXPECT_TRUE(s.light().isOn());
    // The light follows within the call, but the blade needs a frame of animation before it leaves
    // its rest pose.
    s.frame();
    EXPECT_GT(s.bladeTurn(), 0.0f);

    s.wiper().Wiper();
    EXPECT_FALSE(s.wiper().isRunning);
    EXPECT_FALSE(s.light().isOn());
    // Back at rest at once, not over the blend.
    EXPECT_FLOAT_EQ(s.bladeTurn(), 0.0f);
}

TEST(WiperComponent, SwitchedOffTheDropsComeBackInFiveStepsOverTwoPointEightSeconds) {
    WiperScene s;
    s.wiper().Wiper();
    s.frame();
    const double off = s.gameTime();
    s.wiper().Wiper();
    // The first step falls 0.8 s after the switch-off and the others 0.5 s apart: 0.8, 1.3, 1.8,
    // 2.3 and 2.8 s. Most samples lie 0.02 s after a step; 0.75 and 2.75 lie just before one and
    // must still read the earlier value.
    const std::vector<std::pair<double, float>> steps = {{0.75, 99.0f}, {0.82, -1.0f}, {1.32, -2.0f},
                                                         {1.82, -3.0f}, {2.32, -4.0f}, {2.75, -4.0f}, {2.82, -5.0f}};
    for (const auto& [at, value] : steps) {
        s.runGameTimeFrom(off, at);
        EXPECT_FLOAT_EQ(s.distortion(), value) << "at " << at;
    }
}

TEST(WiperComponent, OffOnOffRunsTwoReturnsSideBySide) {
    WiperScene s;
    s.wiper().Wiper();
    const double firstOff = s.gameTime();
    s.wiper().Wiper();
    // The second switch-off comes at 0.3 s, so its own steps fall at 1.1, 1.6, 2.1, 2.6 and 3.1 s,
    // in between those of the first return.
    s.runGameTimeFrom(firstOff, 0.3);
    s.wiper().Wiper();
    s.wiper().Wiper();  // off again, 0.3 s after the first
    s.runGameTimeFrom(firstOff, 0.82);
    // Had switching on again cancelled the first return, this would still read 99, as the second
    // return does not write before 1.1 s.
    EXPECT_FLOAT_EQ(s.distortion(), -1.0f);
    s.runGameTimeFrom(firstOff, 1.12);
    EXPECT_FLOAT_EQ(s.distortion(), -1.0f);  // the second return's first step
    s.runGameTimeFrom(firstOff, 1.32);
    EXPECT_FLOAT_EQ(s.distortion(), -2.0f);
    s.runGameTimeFrom(firstOff, 1.62);
    EXPECT_FLOAT_EQ(s.distortion(), -2.0f);
    s.runGameTimeFrom(firstOff, 3.12);
    // At 3.12 s the second return has made its last step too, so both have ended on -5.
    EXPECT_FLOAT_EQ(s.distortion(), -5.0f);
}

TEST(WiperComponent, WithTheWindscreenHiddenOnlyTheBladesReset) {
    WiperScene s;
    // Whether the drops return is decided at the switch-off: with the windscreen hidden then, no
    // return is started.
    s.object("/Truck/Windscreen").setActive(false);
    s.wiper().Wiper();
    s.frame();
    s.wiper().Wiper();
    EXPECT_FLOAT_EQ(s.bladeTurn(), 0.0f);
    s.object("/Truck/Windscreen").setActive(true);
    // 3.0 s outlasts a full return of 2.8 s, so 99 shows that none was waiting for the windscreen
    // to come back.
    s.runGameTimeFrom(s.gameTime(), 3.0);
    EXPECT_FLOAT_EQ(s.distortion(), 99.0f);
}

TEST(WiperComponent, TheAnimationHooksSetTheDistortionOnlyWhileTheWindscreenShows) {
    WiperScene s;
    // The hooks are called directly with the wipers off, so the values read here cannot come from
    // the clip's events.
    s.wiper().ClearRainDrops(0.5f);
    EXPECT_FLOAT_EQ(s.distortion(), 0.5f);
    s.wiper().showRainDrops(-2.0f);
    EXPECT_FLOAT_EQ(s.distortion(), -2.0f);
    s.object("/Truck/Windscreen").setActive(false);
    s.wiper().ClearRainDrops(1.0f);
    EXPECT_FLOAT_EQ(s.distortion(), -2.0f);
}

TEST(WiperComponent, RunningTheBladesSweepOnAndTheirEventsWipeAndShowTheDropsEveryPass) {
    WiperScene s;
    s.wiper().Wiper();
    const double on = s.gameTime();
    float highest = 0.0f;
    // Samples from 0.1 s to 0.4 s and keeps the largest angle, so the test need not know the shape
    // of the sweep or of its 0.4 s blend.
    for (double at = 0.1; at < 0.5; at += 0.1) {
        s.runGameTimeFrom(on, at);
        highest = std::max(highest, s.bladeTurn());
    }
    EXPECT_GT(highest, glm::radians(30.0f));
    // The clip's event at 0.5 s has written 3. The one at 0.95 s then writes 0.5, which stands
    // until the next pass wipes at 1.5 s.
    s.runGameTimeFrom(on, 0.6);
    EXPECT_FLOAT_EQ(s.distortion(), 3.0f);
    s.runGameTimeFrom(on, 1.1);
    EXPECT_FLOAT_EQ(s.distortion(), 0.5f);
    s.runGameTimeFrom(on, 1.6);  // the second pass
    EXPECT_FLOAT_EQ(s.distortion(), 3.0f);
    s.wiper().Wiper();
    // The sweep ends with the switch-off: no more wiping, only the drops' return.
    s.runGameTimeFrom(on, 1.6 + 0.75);
    // This is 2.35 s after the start: a sweep still running would have written 0.5 at 1.95 s. The
    // return's first step is due 0.8 s after the switch-off, so it has not written yet either.
    EXPECT_FLOAT_EQ(s.distortion(), 3.0f);
    EXPECT_FLOAT_EQ(s.bladeTurn(), 0.0f);
}

}  // namespace
}  // namespace bh::test
