/*
 * Checks a ConfigurableJoint under load and between two moving bodies. The first test hangs a
 * weight from the world and counts how often the break event fires; the second joins two bodies as
 * they stand, then spins one and watches how far the anchors drift apart. Joint settings are made
 * before the next step, and the results are read after it.
 */
#include "platform/physics/ConfigurableJoint.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

using Joints = PhysicsFixture;

struct BreakCase {
    const char* what;
    float breakForce;  // newtons; the load is a 100 kg weight, 981 N
    bool breaks;
};

TEST_F(Joints, AFiniteBreakForceBreaksUnderLoadOnce) {
    const BreakCase cases[] = {
        {"unbreakable", std::numeric_limits<float>::infinity(), false},
        {"twice the load holds", 2000.0f, false},
        {"half the load gives way", 500.0f, true},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& weight = box("weight", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 100.0f);
        auto& joint = weight.addComponent<ConfigurableJoint>();
        // No connected body is set, so the weight hangs from a fixed point in the world, one metre
        // above its centre at y = 11.
        joint.anchor = {0, 1, 0};
        joint.breakForce = c.breakForce;
        int breaks = 0;
        joint.onJointBreak.add([&] { ++breaks; });
        // These are 2 s of simulation; a weight that breaks loose early falls some 19 m, far below
        // the limit of 5 used here.
        steps(100);
        EXPECT_EQ(joint.isBroken(), c.breaks);
        EXPECT_EQ(breaks, c.breaks ? 1 : 0);
        const float y = weight.transform().position().y;
        if (c.breaks) EXPECT_LT(y, 5.0f);  // fell away
        else EXPECT_NEAR(y, 10.0f, 0.01f);
        // The weight goes before the next case puts another in the same place, and before the
        // counter its callback refers to goes out of scope.
        scene.destroy(weight);
        steps(1);
    }
}

TEST_F(Joints, MadeFromTheCurrentPosesWithoutASnapAndHoldTheAnchor) {
    world.setGravity({0, 0, 0});
    GameObject& a = box("a", {0, 0, 0}, {1, 1, 1}, 10.0f);
    GameObject& b = box("b", {3, 0.5f, 0}, {1, 1, 1}, 10.0f);
    b.transform().setEulerAngles({0, 30, 0});
    steps(1);
    auto& joint = a.addComponent<ConfigurableJoint>();
    joint.connectedBody = b.getComponent<RigidBody>();
    // Given in a's space, this is the world point (1.5, 0.25, 0), halfway between the two centres.
    joint.anchor = {1.5f, 0.25f, 0};
    steps(2);
    ASSERT_NE(joint.joint(), nullptr);
    EXPECT_LT(joint.joint()->anchorError(), 1e-4f);
    EXPECT_NEAR(b.transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.transform().eulerAngles().y, 30.0f, 1e-2f);

    // Spin b about the anchor's vertical: free yaw lets it go round past 90 degrees.
    b.getComponent<RigidBody>()->setAngularVelocity({0, 2, 0});
    float maxError = 0.0f;
    for (int i = 0; i < 200; ++i) {
        steps(1);
        maxError = std::max(maxError, joint.joint()->anchorError());
    }
    EXPECT_LT(maxError, 0.01f);
    const glm::vec3 rel = b.transform().position() - a.transform().position();
    // The a terms cancel, leaving the distance from b's centre to the anchor, which must stay at
    // about 1.52 however far b has swung round.
    EXPECT_NEAR(glm::length(rel - joint.joint()->anchorWorld() + a.transform().position()),
                glm::length(glm::vec3(1.5f, 0.25f, 0) - glm::vec3(3.0f, 0.5f, 0.0f)), 0.05f);
}

}  // namespace
}  // namespace bh::test
