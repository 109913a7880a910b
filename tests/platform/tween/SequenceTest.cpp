/*
 * Builds sequences of tweens, pauses and callbacks and steps them in quarter-second frames,
 * checking both the driven value and the order in which things ran. A Rig holds the harness, one
 * float and a log: its tweens write the float, and completions and callbacks append to the log.
 * Most tests build a timeline, play some frames and compare the two. The timeline must be complete
 * before the first frame, since a started sequence refuses further parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenHarness.h"

namespace bh {
namespace {

using test::TweenHarness;

// One float driven by a sequence, with a journal of what ran.
struct Rig {
    // The tweens and callbacks made below capture this, so a Rig must stay where it is while they
    // can still run.
    TweenHarness h;
    float x = 0.0f;
    std::vector<std::string> log;

    // Linear easing keeps the expected values simple fractions. The getter lets the tween read x
    // when it starts instead of when it is made, and the name reaches the log on completion.
    TweenHandle to(float target, float duration, std::string name) {
        return h.tweens.to([this] { return x; }, [this](float v) { x = v; }, target, duration)
            .ease(Ease::Linear)
            .onComplete([this, name] { log.push_back(name); });
    }
    std::function<void()> note(std::string line) {
        return [this, line] { log.push_back(line); };
    }
    // x after each quarter-second frame.
    std::vector<float> play(int frames) {
        // Element 0 is x after the first frame, at 0.25 s, and not the value before playing.
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            h.frames(1);
            xs.push_back(x);
        }
        return xs;
    }
    // 0 → 1 in 0.5 s, a 0.25 s pause, a callback, then on to 2 in 0.5 s: 1.25 s in all.
    SequenceHandle build() {
        // The callback sits at 0.75 s, the very moment the second tween starts. The handle is
        // returned so that a test can add loops or real time before the first frame.
        SequenceHandle s = h.tweens.sequence();
        s.append(to(1.0f, 0.5f, "a")).appendInterval(0.25f).appendCallback(note("call")).append(to(2.0f, 0.5f, "b"));
        s.onComplete(note("sequence"));
        return s;
    }
};

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch ends this helper but not the calling test, which goes on to its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6) << "frame " << i + 1;
}

using Log = std::vector<std::string>;

TEST(Sequences, PlayTweensIntervalsAndCallbacksInTimelineOrder) {
    Rig r;
    SequenceHandle s = r.build();
    EXPECT_FLOAT_EQ(s.duration(), 1.25f);
    EXPECT_EQ(r.h.tweens.activeCount(), 1u);  // its parts do not count on their own
    // The second tween reads its start (1) when the timeline reaches it.
    expectValues(r.play(3), {0.5f, 1.0f, 1.0f});
    // Three frames reach 0.75 s exactly, so the callback has run although "b" has not yet moved x.
    EXPECT_EQ(r.log, (Log{"a", "call"}));
    expectValues(r.play(3), {1.5f, 2.0f, 2.0f});
    EXPECT_EQ(r.log, (Log{"a", "call", "b", "sequence"}));
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(r.h.tweens.activeCount(), 0u);
}

TEST(Sequences, ARepeatedSequencePlaysFromItsStartEachPassAndCompletesOnce) {
    Rig r;
    r.build().loops(2);
    // A pass takes five frames, so ten play both and the eleventh shows that nothing moves
    // afterwards. Frame 6 gives 0.5 because the second pass starts again from 0, not from the 2
    // where the first one ended.
    expectValues(r.play(11), {0.5f, 1, 1, 1.5f, 2, 0.5f, 1, 1, 1.5f, 2, 2});
    EXPECT_EQ(r.log, (Log{"a", "call", "b", "a", "call", "b", "sequence"}));
}

TEST(Sequences, AYoyoSequencePlaysItsTimelineBackToTheStart) {
    Rig r;
    r.build().loops(2, LoopType::Yoyo);
    // Frame 6 is 0.25 s into the way back, at 1.0 s on the timeline, where the second tween is
    // half done: 1.5. The last frame shows that x rests at 0.
    expectValues(r.play(11), {0.5f, 1, 1, 1.5f, 2, 1.5f, 1, 1, 0.5f, 0, 0});
    // The callback runs again as the playhead passes it on the way back.
    EXPECT_EQ(r.log, (Log{"a", "call", "b", "call", "sequence"}));
}

TEST(Sequences, JoinAndInsertPlayAlongsideTheTimeline) {
    Rig r;
    float y = 0.0f;
    float z = 0.0f;
    auto yTo = [&](float target, float duration) {
        return r.h.tweens.fromTo([&](float v) { y = v; }, 0.0f, target, duration).ease(Ease::Linear);
    };
    auto zTo = [&](float target, float duration) {
        return r.h.tweens.fromTo([&](float v) { z = v; }, 0.0f, target, duration).ease(Ease::Linear);
    };
    SequenceHandle s = r.h.tweens.sequence();
    // join starts y together with x, the part appended last, while insert places z at a given
    // time. So x runs from 0 to 1 s, y from 0 to 0.5 s and z from 0.5 to 1.5 s, and the end of z
    // sets the duration.
    s.append(r.to(1.0f, 1.0f, "x")).join(yTo(2.0f, 0.5f)).insert(0.5f, zTo(4.0f, 1.0f)).insertCallback(0.25f,
                                                                                                     r.note("early"));
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);
    r.h.frames(1);
    EXPECT_EQ(r.log, (Log{"early"}));
    EXPECT_FLOAT_EQ(r.x, 0.25f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);
    r.h.frames(2);
    EXPECT_FLOAT_EQ(r.x, 0.75f);
    // At 0.75 s y has been finished for a frame and must rest exactly on its target. z is a
    // quarter of the way: 4 · 0.25 = 1.
    EXPECT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
    r.h.frames(3);
    EXPECT_EQ(r.x, 1.0f);
    EXPECT_EQ(z, 4.0f);
    EXPECT_FALSE(s.isActive());
}

TEST(Sequences, ASequenceRunsOnRealTimeWhenAsked) {
    Rig r;
    r.build().realTime();
    // With game time stopped, the five frames can reach the end of the 1.25 s timeline only by
    // real time.
    r.h.runtime.time().setTimeScale(0.0f);
    r.play(5);
    EXPECT_EQ(r.x, 2.0f);
    EXPECT_EQ(r.log.back(), "sequence");
}

TEST(Sequences, KillingASequenceStopsItsPartsWithoutCompletingThem) {
    Rig r;
    SequenceHandle s = r.build();
    TweenHandle part = r.to(5.0f, 1.0f, "late");
    s.append(part);
    r.play(1);
    // The part counts as active although the timeline would reach it only at 1.25 s.
    EXPECT_TRUE(part.isActive());
    s.kill();
    EXPECT_FALSE(part.isActive());
    r.play(12);
    // x stays where the first frame left it, half-way through "a", and twelve more frames log
    // nothing.
    EXPECT_EQ(r.x, 0.5f);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(r.h.tweens.activeCount(), 0u);
}

TEST(Sequences, ASequenceDiesWhenATargetOfAPartGoes) {
    Rig r;
    GameObject& light = r.h.scene.createObject("light");
    SequenceHandle s = r.h.tweens.sequence();
    s.append(r.h.tweens.scale(light.transform(), glm::vec3(2.0f), 1.0f)).appendCallback(r.note("lit"));
    r.play(1);
    r.h.scene.destroy(light);  // swept at the end of the next frame
    // Seven frames make 1.75 s, well past the callback's place at 1 s, so an empty log means the
    // sequence really ended.
    r.play(6);
    // Its callback might reach into what is gone: it never runs.
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(s.isActive());
}

TEST(Sequences, TheTimelineIsFixedOnceTheSequenceHasStarted) {
    Rig r;
    SequenceHandle s = r.h.tweens.sequence();
    s.append(r.to(1.0f, 0.5f, "a"));
    r.play(1);
    // Made when x is 0.5 but first updated after "a" has put x on 1 in the next frame. From 1 to
    // −3 over 0.5 s, one frame leads to 1 − 4 · 0.5 = −1.
    TweenHandle late = r.to(-3.0f, 0.5f, "late");
    s.append(late).appendInterval(5.0f).appendCallback(r.note("never"));
    // Had the refused parts been taken, the duration would have grown by more than 5 s.
    EXPECT_FLOAT_EQ(s.duration(), 0.5f);
    // `a` ends on 1; the tween the sequence refused plays on its own, from there.
    expectValues(r.play(1), {-1.0f});
    r.play(2);
    EXPECT_EQ(r.x, -3.0f);
    EXPECT_EQ(r.log, (Log{"a", "late"}));
}

TEST(Sequences, ASequenceCanBeAPartOfAnother) {
    Rig r;
    SequenceHandle inner = r.h.tweens.sequence();
    inner.append(r.to(1.0f, 0.5f, "a")).appendCallback(r.note("inner end"));
    SequenceHandle outer = r.h.tweens.sequence();
    // The inner sequence fills 0 to 0.5 s and "b" follows to 1.0 s. The callback at time 0 must
    // still run, and before anything of the inner sequence.
    outer.appendCallback(r.note("outer start")).append(inner).append(r.to(3.0f, 0.5f, "b"));
    outer.onComplete(r.note("outer"));
    EXPECT_FLOAT_EQ(outer.duration(), 1.0f);
    EXPECT_EQ(r.h.tweens.activeCount(), 1u);
    expectValues(r.play(4), {0.5f, 1.0f, 2.0f, 3.0f});
    EXPECT_EQ(r.log, (Log{"outer start", "a", "inner end", "b", "outer"}));
}

TEST(Sequences, CompletingASequencePlaysTheRestOfItsTimelineAtOnce) {
    Rig r;
    SequenceHandle s = r.build();
    r.play(1);
    // Runs the remaining parts inside this call, in timeline order, without waiting for a frame.
    // "b" therefore still starts from 1 and ends on 2, and the callbacks in between are not
    // skipped.
    s.complete();
    EXPECT_EQ(r.x, 2.0f);
    EXPECT_EQ(r.log, (Log{"a", "call", "b", "sequence"}));
    // Four more frames would be enough to finish the timeline a second time if the sequence were
    // still running.
    r.play(4);
    EXPECT_EQ(r.log.size(), 4u);
}

}  // namespace
}  // namespace bh
