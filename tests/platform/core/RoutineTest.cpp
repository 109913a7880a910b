/*
 * Starts coroutines on components and drives them with a clock moved by hand, so waits end at
 * known frames and not after real delays. The Steps component writes a line after its waits, and
 * the tests read those lines between batches of frames. They cover game time, real time, waits for
 * a frame or a condition, and the ways in which an owner can end its routines early. The count of
 * running routines shows that nothing is left behind.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace bh {
namespace {

// The order of the members matters: the runtime is built from the clock, and the scene is created
// by the runtime.
struct Harness {
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("test");
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame runs, so that frame already sees the new time. Ten
            // frames at the default step make up one second.
            clock.advance(dt);
            runtime.frame();
        }
    }
};

class Steps : public Component {
public:
    std::vector<std::string> done;
    RoutineHandle handle;

    Routine gameTime() {
        done.push_back("begin");
        co_await wait(1.0f);
        done.push_back("after 1s");
        co_await wait(1.0f);
        done.push_back("after 2s");
    }
    Routine realTime() {
        co_await waitRealtime(0.5f);
        done.push_back("real 0.5s");
    }
    Routine frameByFrame() {
        for (int i = 0; i < 3; ++i) {
            done.push_back("frame " + std::to_string(i));
            co_await nextFrame();
        }
    }
    // The routine keeps a reference to the caller's flag across frames, so the flag must live
    // until the routine ends.
    Routine until(const bool& flag) {
        co_await waitUntil([&flag] { return flag; });
        done.push_back("flag");
    }
};

TEST(Routines, RunAtOnceUpToTheFirstWaitAndResumeOnGameTime) {
    Harness h;
    auto& s = h.scene.createObject("o").addComponent<Steps>();
    s.startRoutine(s.gameTime());
    // The routine has run up to its first wait inside startRoutine, before any frame.
    EXPECT_EQ(s.done, std::vector<std::string>{"begin"});
    // Nine frames stop just short of the one-second wait, and the tenth completes it.
    h.frames(9);  // 0.9 s
    EXPECT_EQ(s.done.size(), 1u);
    h.frames(1);
    EXPECT_EQ(s.done.back(), "after 1s");
    h.frames(10);
    EXPECT_EQ(s.done.back(), "after 2s");
    EXPECT_EQ(h.runtime.routines().runningCount(), 0u);
}

TEST(Routines, GameTimeWaitsHaltAtTimeScaleZeroAndRealTimeWaitsDoNot) {
    Harness h;
    auto& s = h.scene.createObject("o").addComponent<Steps>();
    h.runtime.time().setTimeScale(0.0f);
    s.startRoutine(s.gameTime());
    s.startRoutine(s.realTime());
    // Three seconds pass on the clock, but at scale zero none of it counts as game time. Only the
    // half-second real-time wait can end.
    h.frames(30);
    EXPECT_EQ(s.done, (std::vector<std::string>{"begin", "real 0.5s"}));
    h.runtime.time().setTimeScale(1.0f);
    // The first wait still needs its full second, because nothing was used up while the scale was
    // zero.
    h.frames(10);
    EXPECT_EQ(s.done.back(), "after 1s");
}

TEST(Routines, NextFrameNeverResumesInTheFrameItBegan) {
    Harness h;
    auto& s = h.scene.createObject("o").addComponent<Steps>();
    s.startRoutine(s.frameByFrame());
    // One step ran at the start, one more follows in the next frame, and the third in the frame
    // after that. The loop has then ended, so the five frames below add only one line.
    EXPECT_EQ(s.done.size(), 1u);
    h.frames(1);
    EXPECT_EQ(s.done.size(), 2u);
    h.frames(5);
    EXPECT_EQ(s.done.size(), 3u);
}

TEST(Routines, WaitUntilChecksOncePerFrame) {
    Harness h;
    auto& s = h.scene.createObject("o").addComponent<Steps>();
    bool flag = false;
    s.startRoutine(s.until(flag));
    h.frames(3);
    // The condition was false in all three frames, and setting the flag does nothing until a frame
    // tests it again.
    EXPECT_TRUE(s.done.empty());
    flag = true;
    h.frames(1);
    EXPECT_EQ(s.done, std::vector<std::string>{"flag"});
}

TEST(Routines, StoppedDeactivatedOrDestroyedOwnersNeverRunTheRemainingSteps) {
    enum class End { StopHandle, StopAll, Deactivate, DeactivateParent, Destroy };
    for (End how : {End::StopHandle, End::StopAll, End::Deactivate, End::DeactivateParent, End::Destroy}) {
        Harness h;
        GameObject& parent = h.scene.createObject("parent");
        GameObject& o = h.scene.createObject("o", &parent);
        auto& s = o.addComponent<Steps>();
        RoutineHandle handle = s.startRoutine(s.gameTime());
        // Half a second puts the routine in the middle of its first wait when it is ended.
        h.frames(5);
        switch (how) {
            case End::StopHandle: handle.stop(); break;
            case End::StopAll: s.stopAllRoutines(); break;
            case End::Deactivate: o.setActive(false); break;
            case End::DeactivateParent: parent.setActive(false); break;
            case End::Destroy: h.scene.destroy(o); break;
        }
        if (how == End::Deactivate) o.setActive(true);  // coming back does not revive it
        if (how == End::DeactivateParent) parent.setActive(true);
        // Three more seconds would be enough for both waits, so a routine that had survived would
        // show up in done.
        h.frames(30);
        EXPECT_FALSE(handle.running()) << static_cast<int>(how);
        // After Destroy the component is gone, so s must not be read. The handle can still be
        // asked.
        if (how != End::Destroy) {
            EXPECT_EQ(s.done, std::vector<std::string>{"begin"}) << static_cast<int>(how);
        }
        EXPECT_EQ(h.runtime.routines().runningCount(), 0u);
    }
}

class SelfStopper : public Component {
public:
    int after = 0;
    Routine run() {
        co_await nextFrame();
        // The routine is ended while its own code is still running. It goes on to the next
        // co_await, and from there it must never be resumed, so after stays 0.
        gameObject().setActive(false);  // ends this very routine
        co_await nextFrame();
        ++after;
    }
};

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
    Harness h;
    auto& s = h.scene.createObject("o").addComponent<SelfStopper>();
    s.startRoutine(s.run());
    h.frames(5);
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(h.runtime.routines().runningCount(), 0u);
}

TEST(Routines, AnInactiveObjectCannotStartOne) {
    Harness h;
    GameObject& o = h.scene.createObject("o");
    auto& s = o.addComponent<Steps>();
    o.setActive(false);
    // The call gives back a handle that is not running, and even the part before the first wait is
    // skipped, so "begin" is missing from done.
    EXPECT_FALSE(s.startRoutine(s.gameTime()).running());
    EXPECT_TRUE(s.done.empty());
}

}  // namespace
}  // namespace bh
