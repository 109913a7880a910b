/*
 * Drives a Runtime from a hand-advanced clock and checks how real time turns into game time and
 * fixed steps, with the seeded random generator and the debug log checked alongside. A test
 * advances the clock first and then calls frame(), which runs as many fixed steps as the scaled
 * time allows. Time scale, step cap and frame cap all act between those two calls.
 */
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace bh {
namespace {

class StepCounter : public Component {
public:
    void onFixedUpdate() override {
        // Being a component, the counter is called back from inside frame(), so steps and
        // fixedTicks() must agree.
        ++steps;
        EXPECT_FLOAT_EQ(runtime().time().deltaTime(), Time::kFixedDelta);
    }
    int steps = 0;
};

struct Case {
    const char* what;
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

TEST(FixedSteps, RunInWholeStepsOfGameTime) {
    const Case cases[] = {
        {"one step per 0.02 s frame", 0.02f, 50, 1.0f, 50},
        {"60 fps carries the remainder over", 1.0f / 60.0f, 60, 1.0f, 50},
        {"half speed halves the steps", 0.02f, 100, 0.5f, 50},
        {"paused runs none", 0.02f, 100, 0.0f, 0},
        {"a 0.25 s frame is capped at 8 steps", 0.25f, 1, 1.0f, 8},
    };
    for (const Case& c : cases) {
        // A new clock and runtime for each case keep ticks and left-over time from leaking into
        // the next one.
        ManualClock clock;
        Runtime rt(clock);
        auto& counter = rt.createScene("t").createObject("o").addComponent<StepCounter>();
        rt.time().setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) {
            // At 1/60 s a frame is shorter than a 0.02 s step, so some frames run none; 60 of them
            // make 1 s, hence 50 steps.
            clock.advance(c.frameSeconds);
            rt.frame();
        }
        EXPECT_EQ(counter.steps, c.expectedSteps) << c.what;
        EXPECT_EQ(rt.time().fixedTicks(), c.expectedSteps) << c.what;
    }
}

TEST(Time, GameTimeHaltsWhilePausedAndRealTimeRunsOn) {
    ManualClock clock;
    Runtime rt(clock);
    rt.createScene("t");
    clock.advance(0.5);
    rt.frame();
    rt.time().setTimeScale(0.0f);
    clock.advance(0.25);
    rt.frame();
    // The paused second frame adds nothing here, while real time takes both frames uncapped: 0.5 +
    // 0.25 = 0.75.
    EXPECT_NEAR(rt.time().time(), 1.0 / 3.0, 1e-6);  // the first 0.5 s frame counts as the cap
    EXPECT_NEAR(rt.time().realtimeSinceStartup(), 0.75, 1e-9);
    EXPECT_FLOAT_EQ(rt.time().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime(), 0.25f);
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 3);
        EXPECT_EQ(x, b.range(0, 3));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 3);
        const float f = a.range(-2.0f, 2.0f);
        EXPECT_EQ(f, b.range(-2.0f, 2.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
    }
    // An empty integer range yields its lower bound, although the upper bound is otherwise
    // excluded.
    EXPECT_EQ(a.range(5, 5), 5);
}

TEST(DebugLog, KeepsLinesForTestsAndFeedsTheSink) {
    DebugLog log;
    std::vector<std::string> printed;
    log.setSink([&](std::string_view l) { printed.emplace_back(l); });
    log.write("toll enter");
    EXPECT_TRUE(log.contains("toll enter"));
    EXPECT_EQ(printed, std::vector<std::string>{"toll enter"});
}

}  // namespace
}  // namespace bh
