// The animation controller keeps named bool and float parameters and poses the objects it
// drives from them every frame, as a scene file sets it up.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneLoadJob.h"
#include "platform/core/Euler.h"
#include "platform/core/Runtime.h"
#include "platform/render/AnimationController.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/SceneSteps.h"

namespace bh {
namespace {

// A figure with two arms: "lift" raises the left arm (while "active"), "wave" turns the right
// arm, and "tilt" turns the left arm a second way on top of the lift.
constexpr const char* kFigure = R"({"objects": [
    {"name": "Figure", "components": [{"type": "AnimationController", "fields": {
        "parameters": ["lift", "wave", "tilt"],
        "conditions": ["active"],
        "targets": ["/Figure/ArmL", "/Figure/ArmR", "/Figure/ArmL"],
        "rotations": [[40, 0, 0], [0, 0, -60], [0, 30, 0]],
        "blendTime": %BLEND%}}],
     "children": [
        {"name": "ArmL", "transform": {"rotation": [10, 0, 0]}},
        {"name": "ArmR"}]}]})";

// Loads a figure from text and drives it frame by frame. The registry is declared before the
// content library that uses it, and the clock before the runtime; the component types are
// registered before any test can load a scene.
class Animation : public ::testing::Test {
protected:
    Animation() { registerRenderComponents(registry); }

    // Returns the error text of the load, empty when it went well. Only a text that holds the mark
    // gets a blend time put in; others pass through unchanged.
    std::string load(float blendTime = 0.0f, const char* text = kFigure) {
        std::string scene = text;
        if (auto at = scene.find("%BLEND%"); at != std::string::npos) scene.replace(at, 7, std::to_string(blendTime));
        auto job = content.startLoadFromText("figure.json", scene, runtime);
        return test::finishLoadInto(runtime, *job);
    }
    void frame() { test::stepFrame(clock, runtime, 0.02); }
    // Looks the component up anew on each call and does not check for null, so a scene with a
    // Figure must have been loaded first. A reference kept by a test belongs to that scene.
    AnimationController& anim() { return *runtime.scene()->find("Figure")->getComponent<AnimationController>(); }
    glm::quat arm(const char* side) { return runtime.scene()->find(std::string("/Figure/Arm") + side)->transform().localRotation(); }

    ComponentRegistry registry;
    ContentLibrary content{registry, std::filesystem::temp_directory_path()};
    ManualClock clock;
    Runtime runtime{clock};
};

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so the limit lets through about half a degree.
bool same(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }

TEST_F(Animation, ParametersReadBackAsSetAndUnknownOnesReadFalseOrZero) {
    ASSERT_EQ(load(), "");
    AnimationController& a = anim();
    EXPECT_FALSE(a.getBool("left"));
    EXPECT_EQ(a.getFloat("steerLeft"), 0.0f);
    EXPECT_FALSE(a.hasBool("left"));
    // Neither name is in the scene's parameter list; setting a parameter is enough to create it.
    a.setBool("left", true);
    a.setFloat("steerLeft", 0.75f);
    a.setFloat("steerLeft", 0.5f);
    EXPECT_TRUE(a.getBool("left"));
    EXPECT_TRUE(a.hasBool("left"));
    EXPECT_EQ(a.getFloat("steerLeft"), 0.5f);
    // A bool and a float of one name are two parameters.
    EXPECT_FALSE(a.getBool("steerLeft"));
    EXPECT_EQ(a.getFloat("left"), 0.0f);
}

TEST_F(Animation, EachPoseTurnsItsObjectFromRestByItsWeight) {
    ASSERT_EQ(load(), "");
    AnimationController& a = anim();
    const glm::quat restL = quatFromEuler({10, 0, 0});
    // With no parameter set the weights are zero, so the left arm must keep the 10 degrees the
    // scene gave it instead of going to zero.
    frame();
    EXPECT_TRUE(same(arm("L"), restL));
    EXPECT_TRUE(same(arm("R"), glm::quat(1, 0, 0, 0)));

    struct Case {
        const char* what;
        bool active;
        float lift;
        float wave;
        glm::quat left;
        glm::quat right;
    };
    // The weight scales the angle and is held between 0 and 1: half of 40 degrees is 20, added to
    // the rest of 10. In the row with the condition off, the right arm still turns, as the one
    // condition in the scene belongs to the first pose.
    const Case cases[] = {
        {"full lift", true, 1.0f, 0.0f, restL * quatFromEuler({40, 0, 0}), glm::quat(1, 0, 0, 0)},
        {"half lift, half wave", true, 0.5f, 0.5f, restL * quatFromEuler({20, 0, 0}), quatFromEuler({0, 0, -30})},
        {"lift past 1 counts as 1", true, 3.0f, 0.0f, restL * quatFromEuler({40, 0, 0}), glm::quat(1, 0, 0, 0)},
        {"condition off", false, 1.0f, 1.0f, restL, quatFromEuler({0, 0, -60})},
        {"below 0 counts as 0", true, -1.0f, 0.0f, restL, glm::quat(1, 0, 0, 0)},
    };
    // The cases share one controller, so each sets all three parameters. One frame is enough
    // because the blend time is zero, and the results match only if a pose starts from rest and
    // not from the previous frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        a.setBool("active", c.active);
        a.setFloat("lift", c.lift);
        a.setFloat("wave", c.wave);
        frame();
        EXPECT_TRUE(same(arm("L"), c.left));
        EXPECT_TRUE(same(arm("R"), c.right));
    }
}

TEST_F(Animation, ABoolParameterWeighsOneAndPosesOnOneObjectAddUp) {
    ASSERT_EQ(load(), "");
    AnimationController& a = anim();
    a.setBool("active", true);
    a.setFloat("lift", 1.0f);
    a.setBool("tilt", true);
    frame();
    EXPECT_EQ(a.targetWeight(2), 1.0f);
    // Both poses turn the left arm, in the order of the lists: rest, then lift, then tilt.
    // Rotations about different axes do not commute, so another order would give another pose.
    EXPECT_TRUE(same(arm("L"), quatFromEuler({10, 0, 0}) * quatFromEuler({40, 0, 0}) * quatFromEuler({0, 30, 0})));
}

TEST_F(Animation, WithABlendTimeAPoseEasesInAndOutAtThatRate) {
    ASSERT_EQ(load(0.2f), "");
    AnimationController& a = anim();
    a.setFloat("wave", 1.0f);
    frame();
    EXPECT_NEAR(a.weight(1), 0.1f, 1e-4f);  // 0.02 s of 0.2 s
    // The weight grows by 0.1 a frame, so it reaches 1 after ten frames and must stay there for
    // the rest, exactly.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(a.weight(1), 1.0f);
    EXPECT_TRUE(same(arm("R"), quatFromEuler({0, 0, -60})));
    a.setFloat("wave", 0.0f);
    // Going down runs at the same rate: five frames take 0.5 off.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_NEAR(a.weight(1), 0.5f, 1e-4f);
}

TEST_F(Animation, ListsOfDifferentLengthsPlayTheCompletePosesAndSaySo) {
    ASSERT_EQ(load(0.0f, R"({"objects": [
        {"name": "Figure", "components": [{"type": "AnimationController", "fields": {
            "parameters": ["lift", "wave"], "targets": ["/Figure/ArmL"], "rotations": [[40, 0, 0], [0, 0, 10]]}}],
         "children": [{"name": "ArmL"}]}]})"),
              "");
    // Two parameters and two rotations but only one target make one complete pose. The load still
    // succeeds; the mismatch is told in the log alone.
    EXPECT_EQ(anim().poseCount(), 1);
    bool said = false;
    for (const std::string& line : runtime.log().lines())
        said = said || (line.find("/Figure") != std::string::npos && line.find("1 poses") != std::string::npos);
    EXPECT_TRUE(said);
    anim().setFloat("lift", 1.0f);
    // This parameter has lost its pose, so setting it must not turn the arm by the second
    // rotation.
    anim().setFloat("wave", 1.0f);
    frame();
    EXPECT_TRUE(same(arm("L"), quatFromEuler({40, 0, 0})));
}

// Unlike lists of unequal length, a path that leads to no object makes the load fail, and the
// error names the field.
TEST_F(Animation, ATargetThatIsNoObjectIsAnErrorOfTheFile) {
    const std::string error = load(0.0f, R"({"objects": [
        {"name": "Figure", "components": [{"type": "AnimationController", "fields": {
            "parameters": ["lift"], "targets": ["/Figure/Nose"], "rotations": [[40, 0, 0]]}}]}]})");
    EXPECT_NE(error.find("targets"), std::string::npos) << error;
}

// A blade swept by a clip "sweep" of 1 s, with a call at 0.25 s and 0.75 s into each pass into a
// recorder that notes the clip time at which it was called.
struct SweepRecorder : Component {
    // Makes the method callable by the name "Mark" from the events in a scene. The value it gets
    // is the event's "arg", so a 1 in `marks` stands for the call at 0.25 s and a 2 for the one at
    // 0.75 s.
    static void describe(ComponentType<SweepRecorder>& t) { t.op("Mark", &SweepRecorder::mark); }
    void mark(float value) { marks.push_back(value); }
    std::vector<float> marks;
};

// The clip and the parameter share the name "sweep", which is how the clip comes to drive the
// blade. The three event lists run in parallel: the first entries together say that at 0.25 s into
// "sweep" Mark is called with 1.
constexpr const char* kSweep = R"({"objects": [
    {"name": "Rig", "components": [
      {"type": "AnimationController", "fields": {
        "parameters": ["sweep"], "targets": ["/Rig/Blade"], "rotations": [[0, 0, 80]],
        "clips": ["sweep"], "clipLengths": [1.0], "clipLoops": [%LOOP%],
        "eventClips": ["sweep", "sweep"], "eventTimes": [0.25, 0.75],
        "events": [[{"target": "/Rig", "call": "Mark", "arg": 1}], [{"target": "/Rig", "call": "Mark", "arg": 2}]]}},
      {"type": "SweepRecorder"}],
     "children": [{"name": "Blade", "transform": {"rotation": [0, 0, 5]}}]}]})";

class Sweep : public Animation {
protected:
    // Runs after the base class has registered the render components and before a test loads the
    // scene, which names this type.
    Sweep() { registry.add<SweepRecorder>("SweepRecorder"); }
    std::string loadSweep(bool loops) {
        std::string scene = kSweep;
        // Six is the length of the mark. The finished text then goes through `load`, which finds
        // no blend mark in it and copies it before the local string ends.
        scene.replace(scene.find("%LOOP%"), 6, loops ? "true" : "false");
        return load(0.0f, scene.c_str());
    }
    AnimationController& rig() { return *runtime.scene()->find("Rig")->getComponent<AnimationController>(); }
    std::vector<float>& marks() { return runtime.scene()->find("Rig")->getComponent<SweepRecorder>()->marks; }
    glm::quat blade() { return runtime.scene()->find("/Rig/Blade")->transform().localRotation(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
};

TEST_F(Sweep, ATriggerPlaysTheClipOnceUpAndBackAndItsEventsFireAtTheirTimes) {
    ASSERT_EQ(loadSweep(false), "");
    frames(3);
    EXPECT_EQ(rig().weight(0), 0.0f);  // nothing plays before the trigger
    rig().setTrigger("sweep");
    // The trigger stays set until a frame starts the clip with it.
    EXPECT_TRUE(rig().getTrigger("sweep"));
    // The starting frame already counts: 25 · 0.02 = 0.5 s. The weight climbs to 1 at half the
    // clip's length and falls back after it, so only the event at 0.25 s has been passed.
    frames(25);  // 0.5 s: the top of the sweep
    EXPECT_FALSE(rig().getTrigger("sweep"));  // used up by the start
    EXPECT_NEAR(rig().weight(0), 1.0f, 1e-3f);
    EXPECT_EQ(marks(), std::vector<float>({1.0f}));
    // 51 frames make 1.02 s, just past the length of 1 s, so the clip has stopped and the blade is
    // back at its rest of 5 degrees.
    frames(26);  // past the end
    EXPECT_FALSE(rig().isPlaying("sweep"));
    EXPECT_EQ(rig().weight(0), 0.0f);
    EXPECT_TRUE(same(blade(), quatFromEuler({0, 0, 5})));
    EXPECT_EQ(marks(), std::vector<float>({1.0f, 2.0f}));
}

TEST_F(Sweep, ATriggerWhileTheClipPlaysWaitsForThePassToEnd) {
    ASSERT_EQ(loadSweep(false), "");
    rig().setTrigger("sweep");
    frames(10);
    rig().setTrigger("sweep");
    frames(10);
    // Still set after ten more frames, because a running clip does not use it up.
    EXPECT_TRUE(rig().getTrigger("sweep"));
    EXPECT_NEAR(rig().clipTime("sweep"), 0.4f, 1e-4f);  // not restarted
    frames(45);  // the first pass ends at 1 s, the second starts from the waiting trigger
    EXPECT_TRUE(rig().isPlaying("sweep"));
    EXPECT_FALSE(rig().getTrigger("sweep"));
    // 65 frames are 1.3 s, so the second pass is about 0.3 s old: past its first event but not its
    // second.
    EXPECT_EQ(marks(), std::vector<float>({1.0f, 2.0f, 1.0f}));
}

TEST_F(Sweep, ALoopingClipRunsUntilResetAndALongFrameFiresEveryPassedEvent) {
    ASSERT_EQ(loadSweep(true), "");
    rig().setTrigger("sweep");
    frame();
    // Moves the controller on by 2 s in a single call, from 0.02 to 2.02. The events at 0.25,
    // 0.75, 1.25 and 1.75 are passed and must come in that order; the clip time wraps round to
    // 0.02.
    rig().play(2.0f);  // 0.02 + 2 s: two more quarter marks and two three-quarter marks
    EXPECT_EQ(marks(), std::vector<float>({1.0f, 2.0f, 1.0f, 2.0f}));
    EXPECT_TRUE(rig().isPlaying("sweep"));
    EXPECT_NEAR(rig().clipTime("sweep"), 0.02f, 1e-4f);

    // Brings the clip to about 0.32 s, so that the blade is visibly turned and the reset has
    // something to undo.
    frames(15);
    ASSERT_GT(rig().weight(0), 0.0f);
    // Set while the clip plays, so it is left waiting. The reset must drop it too, or the clip
    // would start again on the next frame.
    rig().setTrigger("sweep");
    rig().setBool("other", true);
    rig().resetToDefault();
    // At once: the blade at rest, nothing playing or waiting, parameters gone.
    EXPECT_TRUE(same(blade(), quatFromEuler({0, 0, 5})));
    EXPECT_FALSE(rig().isPlaying("sweep"));
    EXPECT_FALSE(rig().getTrigger("sweep"));
    EXPECT_FALSE(rig().getBool("other"));
    const std::size_t calls = marks().size();
    // Two seconds are two full passes, so a clip still running would add calls.
    frames(100);
    EXPECT_EQ(marks().size(), calls);
    EXPECT_TRUE(same(blade(), quatFromEuler({0, 0, 5})));
}

}  // namespace
}  // namespace bh
