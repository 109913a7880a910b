/*
 * Tests tweens that drive a Transform or a component value: where they land, how a punch swings,
 * and how they end when their object goes. Tables of cases hold small functions that start a
 * tween, check its result or destroy its target, and one loop runs each case in a fresh
 * TweenHarness. The lifetime tests depend on frame order, because a destroyed object stays alive
 * until the end of the next frame. They count updates to show that nothing runs after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "platform/core/Euler.h"
#include "TweenHarness.h"

namespace bh {
namespace {

using test::TweenHarness;

// World positions pass through the turned parent's transform and back, so they are compared with a
// tolerance, whereas local values are mostly compared exactly.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "axis " << i;
}

// A quaternion q and its negative describe the same rotation. The absolute dot product of two unit
// quaternions is 1 in both cases, where comparing components would fail for −q.
void expectSameRotation(const glm::quat& actual, const glm::quat& expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// start begins a one-second tween on the crate, and check inspects the crate afterwards. check
// also receives the world position from before, so the single-axis moves can show that the other
// two axes stayed put.
struct TransformCase {
    const char* name;
    std::function<TweenHandle(Tweens&, Transform&)> start;
    std::function<void(const Transform& after, const glm::vec3& worldBefore)> check;
};

TEST(TransformTweens, EachLandsOnItsTargetAndLeavesTheRestAlone) {
    const glm::quat yaw = quatFromEuler({0.0f, 90.0f, 0.0f});
    const TransformCase cases[] = {
        {"move", [](Tweens& t, Transform& tr) { return t.move(tr, {5, 6, 7}, 1); },
         [](const Transform& tr, const glm::vec3&) { expectNear(tr.position(), {5, 6, 7}); }},
        {"moveX", [](Tweens& t, Transform& tr) { return t.moveX(tr, -4, 1); },
         [](const Transform& tr, const glm::vec3& w) { expectNear(tr.position(), {-4, w.y, w.z}); }},
        {"moveY", [](Tweens& t, Transform& tr) { return t.moveY(tr, -4, 1); },
         [](const Transform& tr, const glm::vec3& w) { expectNear(tr.position(), {w.x, -4, w.z}); }},
        {"moveZ", [](Tweens& t, Transform& tr) { return t.moveZ(tr, -4, 1); },
         [](const Transform& tr, const glm::vec3& w) { expectNear(tr.position(), {w.x, w.y, -4}); }},
        {"moveLocal", [](Tweens& t, Transform& tr) { return t.moveLocal(tr, {0, 1, 0}, 1); },
         [](const Transform& tr, const glm::vec3&) { EXPECT_EQ(tr.localPosition(), glm::vec3(0, 1, 0)); }},
        {"rotate euler", [](Tweens& t, Transform& tr) { return t.rotate(tr, glm::vec3(0, 90, 0), 1); },
         [yaw](const Transform& tr, const glm::vec3&) { expectSameRotation(tr.rotation(), yaw); }},
        {"rotate quat", [yaw](Tweens& t, Transform& tr) { return t.rotate(tr, yaw, 1); },
         [yaw](const Transform& tr, const glm::vec3&) { expectSameRotation(tr.rotation(), yaw); }},
        {"scale", [](Tweens& t, Transform& tr) { return t.scale(tr, {2, 3, 4}, 1); },
         [](const Transform& tr, const glm::vec3&) { EXPECT_EQ(tr.localScale(), glm::vec3(2, 3, 4)); }},
        {"scaleX", [](Tweens& t, Transform& tr) { return t.scaleX(tr, 2, 1); },
         [](const Transform& tr, const glm::vec3&) { EXPECT_EQ(tr.localScale(), glm::vec3(2, 0.5f, 0.5f)); }},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        TweenHarness h;
        // Under a moved and turned parent, so that world and local differ.
        GameObject& parent = h.scene.createObject("trailer");
        // With the parent at the origin and unturned, a tween that wrote a world target as a local
        // one would still pass.
        parent.transform().setPosition({10, 0, 0});
        parent.transform().setRotation(quatFromEuler({0, 30, 0}));
        GameObject& crate = h.scene.createObject("crate", &parent);
        crate.transform().setLocalPosition({1, 2, 3});
        crate.transform().setLocalScale(glm::vec3(0.5f));
        // Must be read before the tween starts, since moveX, moveY and moveZ are judged against
        // it.
        const glm::vec3 before = crate.transform().position();
        TweenHandle t = c.start(h.tweens, crate.transform());
        // Four quarter-second frames match the one-second duration exactly, so the tween finishes
        // on the last of them.
        h.frames(4);
        EXPECT_FALSE(t.isActive());
        c.check(crate.transform(), before);
    }
}

// The last two arguments of punchScale. As the checks below require, elasticity 0 keeps the scale
// from going back past its start, and larger values let it swing further below.
struct PunchCase {
    int vibrations;
    float elasticity;
};

TEST(TransformTweens, PunchSwingsAroundTheStartScaleAndEndsExactlyOnIt) {
    const glm::vec3 amount{0.3f, 0.3f, 0.3f};
    for (const PunchCase& c : {PunchCase{10, 1.0f}, PunchCase{3, 0.0f}, PunchCase{1, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << c.vibrations << " vibrations, elasticity " << c.elasticity);
        TweenHarness h;
        Transform& badge = h.scene.createObject("badge").transform();
        // The axes start at different values, so a punch that restored one number to all three
        // would be noticed.
        const glm::vec3 start{1.5f, 2.0f, 0.5f};
        badge.setLocalScale(start);
        int completions = 0;
        TweenHandle t = h.tweens.punchScale(badge, amount, 1.0f, c.vibrations, c.elasticity).onComplete([&] {
            ++completions;
        });
        // Starting from the opposite extremes lets the first sample replace both.
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        // Small steps are needed to catch the peaks between quarter seconds. The 110 frames add up
        // to 1.1 s, which leaves room past the end because 0.01 is not exact in binary.
        for (int i = 0; i < 110; ++i) {
            h.frames(1, 0.01);
            // Offset from the start scale. The amount is the same on the three axes, so y must
            // show the same offset as x even though their start values differ.
            const float d = badge.localScale().x - start.x;
            low = std::min(low, d);
            high = std::max(high, d);
            // All three axes swing together.
            EXPECT_NEAR(badge.localScale().y - start.y, d, 1e-5f);
        }
        // Exact on purpose: a leftover rounding error would add up over repeated punches.
        EXPECT_EQ(badge.localScale(), start);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.isActive());
        EXPECT_GT(high, 0.1f);
        EXPECT_LE(high, amount.x + 1e-5f);
        // The limit shrinks with elasticity: at 1.0 the swing must go below −0.02, at 0.5 below
        // −0.01.
        if (c.elasticity == 0.0f) EXPECT_GE(low, -1e-6f);  // never goes back past the start
        else EXPECT_LT(low, -0.02f * c.elasticity);
    }
}

// One way for the tweened objects to go away. kill gets the harness as well as the object, because
// replacing the scene needs the runtime.
struct Death {
    const char* name;
    std::function<void(TweenHarness&, GameObject&)> kill;
};

// Destroys the object mid-tween; ASan reports any write through a freed Transform or component.
TEST(TransformTweens, ATweenDiesWithItsObjectWithoutTouchingIt) {
    const Death deaths[] = {
        {"destroyed through the scene", [](TweenHarness& h, GameObject& o) { h.scene.destroy(o); }},
        {"scene replaced", [](TweenHarness& h, GameObject&) { h.runtime.createScene("next"); }},
    };
    for (const Death& death : deaths) {
        SCOPED_TRACE(death.name);
        TweenHarness h;
        GameObject& truck = h.scene.createObject("truck");
        // The wheel is a child of the truck, so destroying the truck must also end the two tweens
        // bound to the wheel.
        GameObject& wheel = h.scene.createObject("wheel", &truck);
        int updates = 0;
        int completions = 0;
        // Adds the shared counters to a tween and returns its handle, so one number covers all
        // three tweens.
        auto count = [&](TweenHandle t) {
            t.onUpdate([&] { ++updates; }).onComplete([&] { ++completions; });
            return t;
        };
        TweenHandle move = count(h.tweens.move(truck.transform(), {0, 0, 50}, 1.0f));
        // Loops without end, so it can become inactive only through the loss of its object and not
        // by running out.
        TweenHandle spin = count(h.tweens.rotate(wheel.transform(), glm::vec3(90, 0, 0), 1.0f).loops(-1));
        TweenHandle punch = count(h.tweens.punchScale(wheel.transform(), glm::vec3(0.2f), 1.0f));
        h.frames(1);
        // One update from each of the three tweens proves they were running before the object is
        // destroyed.
        ASSERT_EQ(updates, 3);
        death.kill(h, truck);
        // A destroyed object lives to the end of the frame; after that nothing reaches it.
        h.frames(1);
        // Sampled after the frame in which the object goes, since the tweens may still update
        // during that one.
        const int lastUpdates = updates;
        // Two more seconds, longer than the one-second tweens last, so a survivor would have
        // updated and completed.
        h.frames(8);
        EXPECT_EQ(updates, lastUpdates);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(move.isActive());
        EXPECT_FALSE(spin.isActive());
        EXPECT_FALSE(punch.isActive());
        EXPECT_EQ(h.tweens.activeCount(), 0u);
    }
}

// A component with a plain float, for tweens that know their target only through a getter and a
// setter.
class Fader : public Component {
public:
    float alpha = 1.0f;
};

TEST(TransformTweens, AGetterSetterTweenBoundToAComponentDiesWithIt) {
    TweenHarness h;
    GameObject& panel = h.scene.createObject("panel");
    Fader& fader = panel.addComponent<Fader>();
    Fader* f = &fader;
    int updates = 0;
    // The lambdas hold a raw pointer, from which the tween can't tell when the component is gone.
    // bindTo supplies that link; without it the tween would go on writing through f after the
    // panel was destroyed.
    TweenHandle fade = h.tweens.to([f] { return f->alpha; }, [f](float a) { f->alpha = a; }, 0.0f, 1.0f)
                           .bindTo(fader.lifetime())
                           .onUpdate([&] { ++updates; });
    h.frames(1);
    h.scene.destroy(panel);
    h.frames(1);
    // The second update comes from the frame after destroy(), during which the panel still exists.
    // From the end of that frame on, the count must stand still.
    EXPECT_EQ(updates, 2);
    h.frames(4);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(fade.isActive());
}

}  // namespace
}  // namespace bh
