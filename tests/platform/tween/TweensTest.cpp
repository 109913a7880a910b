/*
 * Tests single tweens: timing, easing, delays, loops, killing, completing and the value types they
 * can drive. A Probe holds the float a tween moves and counts its updates and completions, and
 * TweenHarness advances the clock and runs the frames. Most tests start tweens, step
 * quarter-second frames and compare the values and counts. Several fix the order within a frame,
 * such as when a tween made inside a callback first moves, or which tweens a kill still reaches.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenHarness.h"

namespace bh {
namespace {

using test::TweenHarness;

// A float the tweens drive, counting what they do to it.
struct Probe {
    // First member, so Probe p{0.3f} sets the start value and leaves the counts at 0.
    float value = 0.0f;
    int updates = 0;
    int completions = 0;

    // The callbacks point into this Probe, so it must neither move nor go away while the tween
    // lives. Easing and delay are left for the caller to chain.
    TweenHandle to(Tweens& tweens, float target, float duration) {
        return tweens.to([this] { return value; }, [this](float v) { value = v; }, target, duration)
            .onUpdate([this] { ++updates; })
            .onComplete([this] { ++completions; });
    }
};

TEST(Tweens, FloatTweenLandsExactlyOnItsTargetAndCompletesOnce) {
    TweenHarness h;
    Probe p{0.3f};
    TweenHandle t = p.to(h.tweens, 0.7f, 1.0f);
    h.frames(2);
    // Half a second of one: the start value plus the distance 0.4 scaled by the default curve at
    // 0.5.
    EXPECT_NEAR(p.value, 0.3f + 0.4f * evaluate(kDefaultEase, 0.5f), 1e-6);
    h.frames(1);
    EXPECT_EQ(p.completions, 0);
    EXPECT_TRUE(t.isActive());
    h.frames(1);
    // Needs the target itself; 0.3f plus a computed distance could miss 0.7f by a rounding error.
    EXPECT_EQ(p.value, 0.7f);
    EXPECT_EQ(p.completions, 1);
    h.frames(4);
    EXPECT_EQ(p.value, 0.7f);
    EXPECT_EQ(p.completions, 1);
    // One update per frame while it ran, the completing frame included, and none in the four
    // frames after.
    EXPECT_EQ(p.updates, 4);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(h.tweens.activeCount(), 0u);
}

TEST(Tweens, MidValuesFollowTheCurve) {
    // The set includes OutBack and InElastic, which leave the range 0 to 1, so a tween that
    // clamped its values would fail.
    for (Ease e : {Ease::Linear, Ease::InCubic, Ease::OutBack, Ease::InOutSine, Ease::OutBounce, Ease::InElastic}) {
        SCOPED_TRACE(std::string(easeName(e)));
        TweenHarness h;
        float v = 0.0f;
        h.tweens.fromTo([&](float x) { v = x; }, -2.0f, 6.0f, 1.0f).ease(e);
        // With a duration of 1 s, each quarter-second frame adds 0.25 to the progress. The start
        // of −2 and distance of 8 show that the curve scales the distance and is added to the
        // start.
        for (float at : {0.25f, 0.5f, 0.75f}) {
            h.frames(1);
            EXPECT_NEAR(v, -2.0f + 8.0f * evaluate(e, at), 1e-5) << "at " << at;
        }
        h.frames(1);
        EXPECT_EQ(v, 6.0f);
    }
}

// Starts a one-second tween from inside its first onUpdate, as gameplay code does.
class StartsATween : public Component {
public:
    Probe probe;
    void onUpdate() override {
        // The flag must be set for later frames, or each one would start another tween on the same
        // probe.
        if (started_) return;
        started_ = true;
        probe.to(runtime().service<Tweens>(), 1.0f, 1.0f).ease(Ease::Linear);
    }

private:
    bool started_ = false;
};

TEST(Tweens, ATweenMadeDuringAFrameStartsThenAndCountsTimeFromTheNextFrame) {
    TweenHarness h;
    auto& c = h.scene.createObject("o").addComponent<StartsATween>();
    c.probe.value = 0.5f;
    h.frames(1);
    // Started (start value read and shown) but not moved: that frame's time had already passed.
    EXPECT_EQ(c.probe.updates, 1);
    EXPECT_EQ(c.probe.value, 0.5f);
    h.frames(3);
    // Three counted frames of a one-second tween: 0.5 + 0.5 · 0.75 = 0.875. Had the first frame's
    // time been counted, the value would already be 1.
    EXPECT_FLOAT_EQ(c.probe.value, 0.875f);
    EXPECT_EQ(c.probe.completions, 0);
    h.frames(1);
    EXPECT_EQ(c.probe.value, 1.0f);
    EXPECT_EQ(c.probe.completions, 1);
}

TEST(Tweens, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    TweenHarness h;
    Probe p;
    p.to(h.tweens, 10.0f, 1.0f).ease(Ease::Linear).delay(0.5f);
    h.frames(1);
    // A waiting tween makes no updates, so the value is free for other code to change.
    EXPECT_EQ(p.updates, 0);
    p.value = 4.0f;  // moved by something else while the tween waits
    h.frames(1);
    // The delay ends exactly with this second frame, leaving no time to move: the tween reads 4
    // and shows it unchanged.
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(p.value, 4.0f);
    h.frames(1);
    // A quarter of the way from 4 to 10. Had the start been read when the tween was made, this
    // would be 2.5.
    EXPECT_FLOAT_EQ(p.value, 5.5f);
    h.frames(2);
    EXPECT_EQ(p.completions, 0);
    h.frames(1);
    EXPECT_EQ(p.value, 10.0f);
    EXPECT_EQ(p.completions, 1);
}

TEST(Tweens, GameTimeTweensFreezeAtTimeScaleZeroAndRealTimeOnesRunOn) {
    TweenHarness h;
    Probe game;
    Probe real;
    game.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear);
    real.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear).realTime();
    // Both tweens already exist here, so the scale must take effect on running tweens and not just
    // on new ones.
    h.runtime.time().setTimeScale(0.0f);
    h.frames(4);
    EXPECT_EQ(game.value, 0.0f);
    EXPECT_EQ(game.completions, 0);
    EXPECT_EQ(real.value, 1.0f);
    EXPECT_EQ(real.completions, 1);
    h.runtime.time().setTimeScale(1.0f);
    h.frames(2);
    // Exactly the two frames since the release: the second spent frozen is not made up afterwards.
    EXPECT_FLOAT_EQ(game.value, 0.5f);
}

// A loop setting and the values it should produce, where the length of the list also decides how
// many frames are played.
struct LoopCase {
    const char* name;
    int count;
    LoopType type;
    std::vector<float> values;  // after each quarter-second frame of a linear 0 → 1 over 1 s
};

TEST(Tweens, LoopsPlayTheirPassesAndCompleteAfterTheLast) {
    // The end of a pass is shown in full: frame 4 gives 1, and frame 5 is already a quarter into
    // the next pass. An even number of yoyo passes finishes on the start value 0, an odd number on
    // the target.
    const LoopCase cases[] = {
        {"restart x2", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 1, 0.25f, 0.5f, 0.75f, 1}},
        {"yoyo x2", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}},
        {"yoyo x3", 3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenHarness h;
        Probe p;
        TweenHandle t = p.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear).loops(c.count, c.type);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            h.frames(1);
            EXPECT_EQ(p.value, c.values[i]) << "frame " << i + 1;
            // Completion belongs to the frame of the last listed value; the end of an earlier pass
            // must not report it.
            EXPECT_EQ(p.completions, i + 1 == c.values.size() ? 1 : 0) << "frame " << i + 1;
        }
        h.frames(2);
        EXPECT_EQ(p.value, c.values.back());
        EXPECT_EQ(p.completions, 1);
        EXPECT_FALSE(t.isActive());
    }
}

TEST(Tweens, LoopingForeverNeverCompletesUntilKilled) {
    TweenHarness h;
    Probe restart;
    Probe yoyo;
    TweenHandle r = restart.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear).loops(-1);
    TweenHandle y = yoyo.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    h.frames(41);  // 10.25 s: pass 11, which a yoyo plays forwards
    EXPECT_EQ(restart.value, 0.25f);
    EXPECT_EQ(yoyo.value, 0.25f);
    h.frames(4);  // 11.25 s: the yoyo is on its way back
    EXPECT_EQ(yoyo.value, 0.75f);
    EXPECT_TRUE(r.isActive());
    // Eleven passes have ended by now, and none of them may count as a completion.
    EXPECT_EQ(restart.completions + yoyo.completions, 0);
    r.kill();
    y.kill();
    h.frames(1);
    EXPECT_EQ(h.tweens.activeCount(), 0u);
    EXPECT_EQ(restart.completions + yoyo.completions, 0);
}

TEST(Tweens, ZeroDurationCompletesOnItsFirstUpdateWithTheTarget) {
    for (float delay : {0.0f, 0.5f}) {
        SCOPED_TRACE(delay);
        TweenHarness h;
        Probe p;
        p.to(h.tweens, 5.0f, 0.0f).delay(delay);
        // The delay takes two frames. The first is spent here, so the next one ends the delay and
        // lands the tween in a single step.
        if (delay > 0.0f) h.frames(1);
        EXPECT_EQ(p.value, 0.0f);
        h.frames(1);
        EXPECT_EQ(p.value, 5.0f);
        EXPECT_EQ(p.completions, 1);
        // Landing takes one update: the start value is not shown in an update of its own.
        EXPECT_EQ(p.updates, 1);
        EXPECT_EQ(h.tweens.activeCount(), 0u);
    }
}

TEST(Tweens, KillStopsATweenWhereItIsWithoutCompleting) {
    TweenHarness h;
    Probe p;
    TweenHandle t = p.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear);
    h.frames(1);
    t.kill();
    EXPECT_FALSE(t.isActive());
    h.frames(8);
    EXPECT_EQ(p.value, 0.25f);
    EXPECT_EQ(p.updates, 1);
    EXPECT_EQ(p.completions, 0);
    // A stale handle does nothing, and neither does an empty one.
    t.kill();
    t.complete();
    // Setters on a dead handle must be ignored and still allow chaining. FAIL() would go off if
    // the callback were attached to a tween and run.
    t.ease(Ease::InQuad).delay(1.0f).loops(3).onComplete([] { FAIL(); });
    EXPECT_EQ(p.completions, 0);
    TweenHandle empty;
    empty.kill();
    empty.complete();
    empty.loops(-1).realTime();
    EXPECT_FALSE(empty.isActive());
}

TEST(Tweens, CompleteJumpsToTheEndAndCompletesOnce) {
    TweenHarness h;
    Probe once;
    Probe forever;
    // After six frames this one is past its delay and 0.5 s into its 2 s, so complete() has to
    // skip real remaining time.
    TweenHandle a = once.to(h.tweens, 3.0f, 2.0f).delay(1.0f);
    // An endless tween has no last pass to jump to, so complete() finishes the pass in progress.
    // Here that is a way back, which ends on 0 and not on the target 1.
    TweenHandle b = forever.to(h.tweens, 1.0f, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo);
    h.frames(6);  // forever is 0.5 s into its way back
    a.complete();
    b.complete();
    EXPECT_EQ(once.value, 3.0f);
    EXPECT_EQ(forever.value, 0.0f);  // the end of its current pass
    EXPECT_EQ(once.completions, 1);
    EXPECT_EQ(forever.completions, 1);
    // The handle is stale by now, so a second complete() must not raise the count.
    a.complete();
    h.frames(2);
    EXPECT_EQ(once.completions, 1);
    EXPECT_FALSE(b.isActive());
    EXPECT_EQ(forever.value, 0.0f);
}

TEST(Tweens, ATweenMadeInAnOnCompleteStartsOnTheNextFrame) {
    TweenHarness h;
    Probe first;
    Probe second;
    second.value = -1.0f;
    first.to(h.tweens, 1.0f, 0.5f).onComplete([&] {
        // Made inside animate: this frame's time must not move it.
        second.to(h.tweens, 1.0f, 0.5f).ease(Ease::Linear);
    });
    // The first tween completes in the second frame, and its callback creates the other one during
    // that same frame.
    h.frames(2);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.updates, 0);
    EXPECT_EQ(second.value, -1.0f);
    // The remaining tween is the new one; the finished one no longer counts although it completed
    // in this very frame.
    EXPECT_EQ(h.tweens.activeCount(), 1u);
    h.frames(1);
    EXPECT_FLOAT_EQ(second.value, 0.0f);  // started from -1, half-way
    h.frames(1);
    EXPECT_EQ(second.value, 1.0f);
    EXPECT_EQ(second.completions, 1);
}

TEST(Tweens, CallbacksMayKillThemselvesOthersAndEverything) {
    TweenHarness h;
    Probe self;
    Probe victim;
    Probe killer;
    TweenHandle selfHandle = self.to(h.tweens, 1.0f, 1.0f);
    // Kills its own tween from inside that tween's callback, so the system must cope with a tween
    // that ends while it is being updated. Four frames would otherwise have completed it.
    selfHandle.onUpdate([&] {
        if (++self.updates == 2) selfHandle.kill();
    });
    // Declared empty first, so that the killer's callback can capture it by reference; it is
    // filled in before any frame runs.
    TweenHandle victimHandle;
    killer.to(h.tweens, 1.0f, 1.0f).onUpdate([&] { victimHandle.kill(); });
    // Tweens update in the order they were made. The killer's first update therefore ends the
    // victim before its turn comes in the same frame.
    victimHandle = victim.to(h.tweens, 1.0f, 1.0f);  // after the killer, so it never gets to update
    h.frames(4);
    EXPECT_EQ(self.updates, 2);
    EXPECT_EQ(self.completions, 0);
    EXPECT_EQ(victim.updates, 0);
    EXPECT_EQ(victim.value, 0.0f);
    EXPECT_EQ(killer.completions, 1);

    Probe a;
    Probe b;
    // Ends all tweens, itself included, while the system is still going through them. The one
    // after it must not get its turn in that frame.
    a.to(h.tweens, 1.0f, 1.0f).onUpdate([&] { h.tweens.killAll(); });
    b.to(h.tweens, 1.0f, 1.0f);
    h.frames(2);
    EXPECT_EQ(b.updates, 0);
    EXPECT_EQ(a.completions + b.completions, 0);
    EXPECT_EQ(h.tweens.activeCount(), 0u);
}

TEST(Tweens, EveryValueTypeLandsOnItsTarget) {
    TweenHarness h;
    glm::vec2 anchored{0.0f};
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    // glm takes w first, so this is the identity rotation.
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Color tint{1.0f, 1.0f, 1.0f, 0.0f};
    // 90° about the y axis, which makes the half-way rotation 45° about the same axis.
    const glm::quat quarterTurn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    h.tweens.fromTo([&](const glm::vec2& v) { anchored = v; }, glm::vec2(0.0f), glm::vec2(-40.0f, 12.5f), 1.0f);
    h.tweens.to([&] { return offset; }, [&](const glm::vec3& v) { offset = v; }, glm::vec3(0.1f, 0.2f, 0.3f), 1.0f);
    // Linear, like the colour tween, so that half the time means half the way; the two vector
    // tweens are checked only at their end.
    h.tweens.to([&] { return turn; }, [&](const glm::quat& q) { turn = q; }, quarterTurn, 1.0f).ease(Ease::Linear);
    h.tweens.to([&] { return tint; }, [&](const Color& c) { tint = c; }, Color{0.2f, 0.4f, 0.6f, 1.0f}, 1.0f)
        .ease(Ease::Linear);
    h.frames(2);
    // Half-way: a quaternion turns half the angle; a colour mixes channel by channel.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 45.0f, 1e-3);
    EXPECT_NEAR(glm::axis(turn).y, 1.0f, 1e-5);
    // Green goes from 1 to 0.4, so its middle is 0.7; alpha goes from 0 to 1.
    EXPECT_FLOAT_EQ(tint.g, 0.7f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    h.frames(2);
    // All four types must end on the target without rounding, quaternions included.
    EXPECT_EQ(anchored, glm::vec2(-40.0f, 12.5f));
    EXPECT_EQ(offset, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(turn, quarterTurn);
    EXPECT_EQ(tint, (Color{0.2f, 0.4f, 0.6f, 1.0f}));
}

// A component with a value that a tween drives, like a UI element's alpha.
class Fader : public Component {
public:
    float alpha = 1.0f;
};

TEST(Tweens, KillAllAndKillBoundToEndWhatTheyCover) {
    TweenHarness h;
    auto& left = h.scene.createObject("left").addComponent<Fader>();
    auto& right = h.scene.createObject("right").addComponent<Fader>();
    int completions = 0;
    // Fades a component to 0 and ties the tween to its lifetime, which is what killBoundTo() goes
    // by. f is a reference, so the lambdas refer to the component itself and stay valid after this
    // function returns.
    auto fade = [&](Fader& f, float duration) {
        return h.tweens.to([&f] { return f.alpha; }, [&f](float a) { f.alpha = a; }, 0.0f, duration)
            .bindTo(f.lifetime())
            .onComplete([&] { ++completions; });
    };
    fade(left, 1.0f);
    fade(left, 2.0f);
    fade(right, 2.0f);
    Probe loose;
    loose.to(h.tweens, 1.0f, 0.5f);
    EXPECT_EQ(h.tweens.activeCount(), 4u);
    h.frames(2);
    EXPECT_EQ(h.tweens.activeCount(), 3u);  // the loose one is done
    // Returns how many tweens it ended: both fades of left, whatever their durations, but not the
    // one of right.
    EXPECT_EQ(h.tweens.killBoundTo(left.lifetime()), 2u);
    EXPECT_EQ(h.tweens.activeCount(), 1u);
    // Taken between the two kills; left has no tween any more, so the value must be the same at
    // the end.
    const float leftAlpha = left.alpha;
    h.tweens.killAll();
    EXPECT_EQ(h.tweens.activeCount(), 0u);
    // Two seconds, enough for the fade of right to reach 0 if it had survived; its alpha staying
    // above 0 shows that killAll() stopped it midway.
    h.frames(8);
    EXPECT_EQ(left.alpha, leftAlpha);
    EXPECT_GT(right.alpha, 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(loose.completions, 1);
}

}  // namespace
}  // namespace bh
