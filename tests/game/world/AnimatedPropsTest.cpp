/*
 * Checks the moving and sounding props of a level, all of them in one small scene. Props loads
 * that scene with a recording null audio backend and runs the first frame, so each test begins
 * with its components started. A test then steps the clock and compares poses, offsets or recorded
 * plays. Setting the time scale to 0 separates the two kinds of prop: the lighthouse and the hover
 * object stop with game time, while the water and the worker carry on in real time.
 */
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "game/settings/CueSynth.h"
#include "game/world/DeskFan.h"
#include "game/world/MetalPipes.h"
#include "game/world/HoverObject.h"
#include "game/world/Lighthouse.h"
#include "game/world/WaterScroller.h"
#include "game/world/WorkerHammer.h"
#include "game/world/windTurbine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/render/AnimationController.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// The numbers are chosen to be easy to check: 90 degrees a second is a quarter turn, an amplitude
// of 0.5 around y = 2 spans 1.5 to 2.5, and the two scroll speeds differ so that swapped axes
// would show.
constexpr const char* kScene = R"({
  "name": "props",
  "objects": [
    {"name": "Lamp", "components": [{"type": "Lighthouse"}]},
    {"name": "Fan", "components": [{"type": "DeskFan"}]},
    {"name": "Rotor", "components": [{"type": "windTurbine", "fields": {"rotationSpeed": 90}}]},
    {"name": "Buoy", "transform": {"position": [0, 2, 0]}, "components": [{"type": "HoverObject", "fields": {"amplitude": 0.5, "frequency": 1}}]},
    {"name": "Water", "components": [{"type": "MeshRenderer", "fields": {"mesh": "quad"}},
                                     {"type": "WaterScroller", "fields": {"scrollSpeedX": 0.5, "scrollSpeedY": 0.25}}]},
    {"name": "Worker", "components": [{"type": "AnimationController"}, {"type": "WorkerHammer", "fields": {"sfx": "/Worker/Sound"}}],
     "children": [{"name": "Sound", "components": [{"type": "AudioSource", "fields": {"clipName": "click", "loop": true}}]}]},
    {"name": "Pipes", "components": [{"type": "MetalPipes", "fields": {"sfx": "/Pipes/Sound", "clip": "toggle"}}],
     "children": [{"name": "Sound", "components": [{"type": "AudioSource"}]}]}
  ]
})";

struct Props : GameRuntime {
    // Declared before audio, which is built from it, so the backend exists first and is destroyed
    // last.
    NullAudioBackend backend;
    AudioSystem audio{runtime, backend};

    Props() {
        runtime.addSystem(audio);
        CueOptions quiet;
        quiet.allowSpeech = false;
        // These are the two clips the scene asks for by name, click for the worker and toggle for
        // the pipes.
        for (Cue cue : {Cue::Click, Cue::Toggle}) audio.clips().add(CueSynth(quiet).make(cue));
        EXPECT_EQ(loadScene("props.json", kScene), "");
        frame();
    }
    float turnDegrees(const char* path) { return glm::degrees(glm::angle(object(path).transform().localRotation())); }
    DeskFan& fan() { return get<DeskFan>("/Fan"); }
};

TEST(AnimatedProps, TheLighthouseTurnsFortyDegreesInASecondOfGameTimeAndStandsStillWhilePaused) {
    Props p;
    const glm::quat before = p.object("/Lamp").transform().localRotation();
    p.runFor(1.0);
    const glm::quat after = p.object("/Lamp").transform().localRotation();
    // inverse(before) * after is the turn made in between, seen from the lamp itself, so the turn
    // already made in the first frame drops out.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(before) * after)), 40.0f, 0.05f);
    // About its own up axis only.
    EXPECT_NEAR(std::abs(glm::axis(glm::inverse(before) * after).y), 1.0f, 1e-4f);

    p.runtime.time().setTimeScale(0.0f);
    p.runFor(2.0);
    // Compared exactly: two seconds of paused frames must not move the lamp even by a rounding
    // error.
    EXPECT_EQ(p.object("/Lamp").transform().localRotation(), after);
}

TEST(AnimatedProps, TheFanSpinsUpByAFractionOfTheGapEachFrameRunsDownAndThenStandsStill) {
    Props p;
    p.fan().FanToggle(true);
    p.frame(1.0 / 60.0);
    // A frame of 1/60 s closes 1/120 of the gap to 400. From rest that gives 400 / 120 = 3.33, and
    // the next frame adds 396.67 / 120 to reach about 6.64.
    EXPECT_NEAR(p.fan().speed, 400.0f / 120.0f, 1e-3f);
    p.frame(1.0 / 60.0);
    EXPECT_NEAR(p.fan().speed, 400.0f / 120.0f + (400.0f - 400.0f / 120.0f) / 120.0f, 1e-3f);
    // 1200 frames leave a gap of 400 * (119 / 120)^1200, about 0.02. The speed nears 400 from
    // below and must not pass it.
    p.runFor(20.0, 1.0 / 60.0);
    EXPECT_GT(p.fan().speed, 399.0f);
    EXPECT_LE(p.fan().speed, 400.0f);

    p.fan().FanToggle(false);
    const float full = p.fan().speed;
    p.frame(1.0 / 60.0);
    // Switched off, the fan closes the gap to 0 at the same rate, so one frame takes 1/120 of the
    // current speed.
    EXPECT_NEAR(p.fan().speed, full * (1.0f - 1.0f / 120.0f), 1e-3f);
    // Turning the negative way about z.
    const glm::quat r = p.object("/Fan").transform().localRotation();
    // Reads the pose as a signed angle about z. glm::angle runs from 0 to 2 pi, and anything above
    // pi is the shorter turn the other way: 350 degrees about +z is 10 degrees about -z. The last
    // factor flips the sign for that case.
    EXPECT_LT(glm::axis(r).z * glm::angle(r) * (glm::angle(r) < glm::pi<float>() ? 1.0f : -1.0f), 0.0f);

    // A fan at rest does not turn.
    p.fan().speed = 0.0f;
    const glm::quat rest = p.object("/Fan").transform().localRotation();
    p.runFor(1.0);
    EXPECT_EQ(p.object("/Fan").transform().localRotation(), rest);
    EXPECT_EQ(p.fan().speed, 0.0f);
}

TEST(AnimatedProps, TheTurbineTurnsAboutTheWorldsNegativeZAxis) {
    Props p;
    const glm::quat before = p.object("/Rotor").transform().rotation();
    p.runFor(1.0);
    // The turn in world terms: after = turn * before.
    const glm::quat r = p.object("/Rotor").transform().rotation() * glm::inverse(before);
    // A quarter turn is well short of a half turn, so the sign of the axis in the next check tells
    // which way the rotor went.
    EXPECT_NEAR(glm::degrees(glm::angle(r)), 90.0f, 0.1f);
    EXPECT_NEAR(glm::axis(r).z, -1.0f, 1e-4f);
}

TEST(AnimatedProps, TheHoverObjectBobsAroundWhereItStartedOnPhysicsTime) {
    Props p;
    // Start values beyond any real height, so the first frame replaces both.
    double highest = -1e9, lowest = 1e9;
    // The bob follows sin(pi * t), with its top at 0.5 s and its bottom at 1.5 s, so the frames
    // have to run past both for the extremes to show.
    for (int i = 0; i < 150; ++i) {
        p.frame();
        const double y = p.object("/Buoy").transform().position().y;
        highest = std::max(highest, y);
        lowest = std::min(lowest, y);
    }
    EXPECT_NEAR(highest, 2.5, 0.01);
    EXPECT_NEAR(lowest, 1.5, 0.01);
    // Half a second in: sin(pi / 2) puts it at the top.
    p.runtime.time().setTimeScale(0.0f);
    const float y = p.object("/Buoy").transform().position().y;
    // Real time passes here but physics time does not, so the buoy has to hold the height it had
    // when the pause began.
    p.runFor(1.0);
    EXPECT_FLOAT_EQ(p.object("/Buoy").transform().position().y, y);
}

TEST(AnimatedProps, WaterKeepsScrollingOnRealTimeWhileTheLevelIsPaused) {
    Props p;
    p.runtime.time().setTimeScale(0.0f);
    p.runFor(2.0);
    const glm::vec2 offset = p.get<MeshRenderer>("/Water").material(0)->mainTextureOffset();
    // The offset is the whole real time times the speed, not a sum since the pause, so now() also
    // counts the frame run by Props.
    const auto t = static_cast<float>(p.now());
    EXPECT_NEAR(offset.x, t * 0.5f, 1e-3f);
    EXPECT_NEAR(offset.y, t * 0.25f, 1e-3f);
    // Guards the two checks above, which would also pass with everything at 0 if the clock had not
    // moved.
    EXPECT_GT(offset.x, 0.9f);
}

TEST(AnimatedProps, TheWorkerHammersOnATwentyFourSecondRealTimeCycle) {
    Props p;
    auto& anim = p.get<AnimationController>("/Worker");
    p.runtime.time().setTimeScale(0.0f);  // real time: pausing does not hold the cycle
    const double start = p.now() - 0.02;  // it started in the first frame
    // (seconds into the cycle, hammering)
    const std::pair<double, bool> steps[] = {{0.5, true},  {6.9, true},  {7.1, false}, {9.9, false}, {10.1, true},
                                             {19.9, true}, {20.1, false}, {23.9, false}, {24.1, true}, {31.1, false}};
    auto& sound = p.get<AudioSource>("/Worker/Sound");
    for (const auto& [at, hammering] : steps) {
        // Stops at the first frame at or after the wanted moment; the 0.1 s margins leave room for
        // that overshoot.
        p.runUntil([&] { return p.now() - start >= at; }, 40.0);
        EXPECT_EQ(anim.enabled(), hammering) << at << " s";
        // The clip loops, so isPlaying holds through a whole spell of hammering instead of ending
        // with the first click.
        EXPECT_EQ(sound.isPlaying(), hammering) << at << " s";
    }
}

TEST(AnimatedProps, EveryHitOnThePipesClanksOnceAndQuickHitsOverlap) {
    Props p;
    auto& pipes = p.get<MetalPipes>("/Pipes");
    // The worker's looping click has been playing since the first frame. Without this it would be
    // among the plays counted as sounding below.
    p.backend.clearRecord();
    pipes.onCollisionEnter(Contact{});
    // Puts one hit a frame ahead of the other two, which share a frame. All three must count, and
    // the first clank must still be sounding at the end.
    p.frame();
    pipes.onCollisionEnter(Contact{});
    pipes.onCollisionEnter(Contact{});
    EXPECT_EQ(p.backend.countPlays("toggle"), 3);
    // Three voices at once: a one-shot does not cut the one before it.
    int sounding = 0;
    for (const PlayRecord& r : p.backend.plays()) sounding += p.audio.active(r.voice);
    EXPECT_EQ(sounding, 3);
}

}  // namespace
}  // namespace bh::test
