/*
 * Checks the Euler angle convention and the transform hierarchy. Angles go to quaternions and
 * back, and the results are compared as directions or as rotations. The hierarchy tests set local
 * and world poses on small parent chains and compare positions, axes and whole matrices. The last
 * test applies a list of changes to one chain, each on top of the state left by those before, and
 * recomputes the leaf's matrix after each.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Euler.h"
#include "platform/core/Runtime.h"
#include "platform/core/TransformWatcher.h"

namespace bh {
namespace {

void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler, YawTurnsForwardTowardsPlusXAndPitchTipsItDown) {
    expectNear(quatFromEuler({0, 90, 0}) * kForward, {1, 0, 0});
    // Positive pitch about +x turns +z towards -y.
    expectNear(quatFromEuler({90, 0, 0}) * kForward, {0, -1, 0});
    expectNear(quatFromEuler({0, 0, 90}) * kRight, {0, 1, 0});
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
    const glm::vec3 e{30, 40, 50};
    // A quaternion product applies its right-hand factor first, so this turns about z, then x,
    // then y.
    const glm::quat composed = quatFromEuler({0, e.y, 0}) * quatFromEuler({e.x, 0, 0}) * quatFromEuler({0, 0, e.z});
    const glm::quat q = quatFromEuler(e);
    // q and -q are the same rotation, so a dot product of 1 or -1 will do.
    EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-5f);
}

TEST(Euler, RoundTripsIntoZeroTo360) {
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 10, 200}, {45, 270, 0}, {300, 359, 1}, {0, 180, 0}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 back = eulerFromQuat(quatFromEuler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the angles.
        const glm::quat a = quatFromEuler(e), b = quatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
    // Each angle comes back shifted by a whole turn: -10 + 360 = 350, -90 + 360 = 270, 370 - 360 =
    // 10.
    expectNear(eulerFromQuat(quatFromEuler({-10, -90, 370})), {350, 270, 10}, 1e-3f);
}

TEST(Transform, WorldPoseFollowsParentsAndKeepsItWhenReparented) {
    ManualClock clock;
    Runtime rt(clock);
    Scene& s = rt.createScene("t");
    GameObject& parent = s.createObject("parent");
    GameObject& child = s.createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The local offset (0, 0, 1) is doubled to (0, 0, 2), turned by the yaw to (2, 0, 0), then
    // moved by (10, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});
    expectNear(child.transform().inverseTransformPoint(child.transform().transformPoint({1, 2, 3})), {1, 2, 3});

    // Without a second argument the world pose is kept, so the child's local values take in the
    // parent's offset, turn and scale.
    child.transform().setParent(nullptr);
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setPosition({0, 0, 0});
    child.transform().setParent(&parent.transform());
    // To stay at the world origin the child's local position has to become (0, 0, -5): -10 along x
    // from the parent, turned back to -10 along z, then halved by the scale.
    expectNear(child.transform().position(), {0, 0, 0});
    // A cycle is refused.
    parent.transform().setParent(&child.transform());
    EXPECT_EQ(parent.transform().parent(), nullptr);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    ManualClock clock;
    Runtime rt(clock);
    GameObject& o = rt.createScene("t").createObject("cam");
    o.transform().setPosition({0, 5, 0});
    o.transform().lookAt({0, 5, -10});
    expectNear(o.transform().forward(), {0, 0, -1});
    expectNear(o.transform().up(), {0, 1, 0});
}

// The world matrix is cached: every kind of change, on the object or any ancestor, must reach
// it, also after only a descendant's position was read (which brings the parents up to date).
TEST(Transform, ACachedWorldPoseFollowsEveryChangeUpTheChainAndItsWatcherHearsOfIt) {
    // Declared before the runtime, so it outlives the leaf that is given its address.
    struct Watcher final : TransformWatcher {
        int told = 0;
        void worldMoved(Transform&) override { ++told; }
    } watcher;
    ManualClock clock;
    Runtime rt(clock);
    Scene& s = rt.createScene("t");
    GameObject& top = s.createObject("top");
    GameObject& mid = s.createObject("mid", &top);
    GameObject& leaf = s.createObject("leaf", &mid);
    GameObject& other = s.createObject("other");
    leaf.transform().setLocalPosition({0, 0, 1});
    leaf.transform().setWatcher(&watcher);
    // Order counts: the top entries must run while mid still hangs under top, and moving other
    // reaches the leaf only once mid has been reparented to it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"top moves", [&] { top.transform().setPosition({5, 0, 0}); }},
        {"top turns", [&] { top.transform().setEulerAngles({0, 90, 0}); }},
        {"top scales", [&] { top.transform().setLocalScale({2, 2, 2}); }},
        {"mid turns about itself", [&] { mid.transform().rotate({0, 45, 0}); }},
        {"mid moves", [&] { mid.transform().translate({0, 3, 0}); }},
        {"mid takes another parent", [&] { mid.transform().setParent(&other.transform(), false); }},
        {"the new parent moves", [&] { other.transform().setLocalPosition({0, 0, -7}); }},
        {"the leaf turns", [&] { leaf.transform().setLocalEulerAngles({10, 0, 0}); }},
    };
    for (const auto& c : changes) {
        (void)leaf.transform().position();  // cleans the parents, leaves the leaf's own cache
        const std::uint64_t before = leaf.transform().worldChanges();
        const int told = watcher.told;
        c.apply();
        // Exactly one notice per change, however far up the chain it was made.
        EXPECT_EQ(watcher.told, told + 1) << c.change;
        EXPECT_NE(leaf.transform().worldChanges(), before) << c.change;
        // Worked out again from the local poses, root first, as an uncached walk would.
        std::vector<const Transform*> chain;
        for (const Transform* t = &leaf.transform(); t; t = t->parent()) chain.insert(chain.begin(), t);
        glm::mat4 expected(1.0f);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            const Transform* t = chain[i];
            const glm::mat4 local = glm::translate(glm::mat4(1.0f), t->localPosition()) *
                                    glm::mat4_cast(t->localRotation()) * glm::scale(glm::mat4(1.0f), t->localScale());
            expected = i == 0 ? local : expected * local;
        }
        // Compared with no tolerance, so the loop above has to multiply in the same order as the
        // transform does.
        EXPECT_EQ(leaf.transform().localToWorld(), expected) << c.change;
    }
    // Nothing changed: nothing counts.
    const std::uint64_t still = leaf.transform().worldChanges();
    const int told = watcher.told;
    (void)top.transform().localToWorld();
    // Reading a matrix is no change, and top is no longer above the leaf by now.
    EXPECT_EQ(leaf.transform().worldChanges(), still);
    EXPECT_EQ(watcher.told, told);
}

}  // namespace
}  // namespace bh
