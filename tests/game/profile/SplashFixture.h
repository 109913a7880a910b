#pragma once
// The real content of the game on a manual clock, with a memory profile.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/tween/Tweens.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {

struct GameHarness : GameRuntime {
    std::vector<int> switches;

    GameHarness() {
        EXPECT_EQ(content.open(), "");
        // A level takes its loading thread a while to read, however fast these frames come:
        // wait for it and build the whole scene in that step, so a load takes the same frames on
        // every run, however busy the machine.
        content.setBudget(BuildBudget{0.0, 0, true});
        runtime.setSceneSource(&content);
        runtime.onSceneSwitched([this](Scene& s) { switches.push_back(s.buildIndex()); });
    }
    void start(int scene = 0) { ASSERT_EQ(runtime.loadSceneNow(scene), ""); }
    void frame(float dt = 0.02f) {
        GameRuntime::frame(dt);
        // Scene files are parsed on a worker thread: give it a moment, as real frames would.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Frames until `done` holds, for at most `seconds` of game time (GameRuntime::runUntil counts
    // real time); true if it came.
    template <class Pred>
    bool runUntil(Pred done, double seconds) {
        const double end = runtime.time().time() + seconds;
        while (!done() && runtime.time().time() < end) frame();
        return done();
    }
    // Frames until `seconds` of game time have passed.
    void run(double seconds) {
        const double end = runtime.time().time() + seconds - 1e-9;
        while (runtime.time().time() < end) frame();
    }
    int current() const { return runtime.scene()->buildIndex(); }
};

}  // namespace bh::test
