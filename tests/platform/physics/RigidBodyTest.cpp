/*
 * Builds small scenes through the fixture, advances them with `steps`, and compares the poses and
 * speeds read back with values worked out by hand. Objects are moved in two ways here: through the
 * body, by velocity or impulse, and through the transform, by code, and the tests check that each
 * side follows the other. One step is 0.02 s, so step counts turn straight into distances.
 */
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::test {
namespace {

using Bodies = PhysicsFixture;

TEST_F(Bodies, FallUnderGravityAndWriteTheirPoseBack) {
    GameObject& ball = scene.createObject("ball");
    ball.transform().setPosition({0, 100, 0});
    ball.addComponent<SphereCollider>(0.5f);
    ball.addComponent<RigidBody>().setMass(2.0f);
    // Speed is updated before position, so the drop is g · 0.02² · (1 + 2 + … + 50) = 0.51 g,
    // about 5.003 m. The mass of 2 kg plays no part in either expected value.
    steps(50);  // one second
    // Semi-implicit Euler over 50 steps: 0.5 g t² plus one step's worth.
    EXPECT_NEAR(ball.transform().position().y, 100.0f - 0.5f * 9.81f * (1.0f + 0.02f), 0.01f);
    EXPECT_NEAR(ball.getComponent<RigidBody>()->velocity().y, -9.81f, 0.01f);
}

TEST_F(Bodies, MassChangedAtRunTimeChangesTheResponseToAnImpulse) {
    world.setGravity({0, 0, 0});
    GameObject& crate = box("crate", {0, 0, 0}, {1, 1, 1}, 100.0f);
    auto& body = *crate.getComponent<RigidBody>();
    steps(1);
    body.addImpulse({1000, 0, 0});
    steps(1);
    EXPECT_NEAR(body.velocity().x, 10.0f, 1e-3f);
    // Clears the 10 m/s of the first impulse, so that the next reading is 1000 / 400 = 2.5 alone.
    body.setVelocity({0, 0, 0});
    body.setMass(400.0f);
    body.addImpulse({1000, 0, 0});
    steps(1);
    EXPECT_NEAR(body.velocity().x, 2.5f, 1e-3f);
    // Inertia follows the mass: the same angular impulse turns it a quarter as fast.
    body.setVelocity({0, 0, 0});
    // The arm (0.5, 0, 0) crossed with (0, 0, 100) gives an angular impulse of -50 about y. The
    // spin is read with no step in between, so the impulse has to act at once.
    body.addImpulseAtPosition({0, 0, 100}, body.worldCenterOfMass() + glm::vec3(0.5f, 0, 0));
    const float heavySpin = body.angularVelocity().y;
    // Without this the second spin would add to the first and the ratio would come out near 5
    // instead of 4.
    body.setAngularVelocity({0, 0, 0});
    body.setMass(100.0f);
    body.addImpulseAtPosition({0, 0, 100}, body.worldCenterOfMass() + glm::vec3(0.5f, 0, 0));
    EXPECT_NEAR(body.angularVelocity().y / heavySpin, 4.0f, 1e-3f);
}

TEST_F(Bodies, CodeThatMovesTheObjectMovesTheBody) {
    box("ground", {0, -0.5f, 0}, {200, 1, 200});
    GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, 100.0f);
    steps(20);
    // The body has to take over this position; if it kept its own, the next write-back would
    // return the crate to x = 0.
    crate.transform().setPosition({50, 0.5f, 20});
    steps(20);
    EXPECT_NEAR(crate.transform().position().x, 50.0f, 0.01f);
    EXPECT_NEAR(crate.transform().position().z, 20.0f, 0.01f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

// The step leaves static geometry alone, so a piece that code moves must be carried over by hand.
TEST_F(Bodies, StaticGeometryThatCodeMovesStopsBodiesAndCastsWhereItNowStands) {
    world.setGravity({0, 0, 0});
    for (const bool byItsParent : {false, true}) {
        SCOPED_TRACE(byItsParent ? "moved with its parent" : "moved itself");
        GameObject& gate = scene.createObject("gate");
        GameObject& wall = box("wall", {0, 0, 60}, {10, 10, 1});
        wall.transform().setParent(&gate.transform());
        GameObject& crate = box("crate", {0, 0, 0}, {1, 1, 1}, 100.0f);
        auto& body = *crate.getComponent<RigidBody>();
        body.setNeverSleep(true);
        steps(10);
        body.setVelocity({0, 0, 10});
        // The crate is now near z = 2. Both ways of moving the wall put its centre at z = 6 (60 -
        // 54 for the parent), so its near face stands at 5.5, ahead of the crate.
        steps(10);
        if (byItsParent) gate.transform().setPosition({0, 0, -54});
        else wall.transform().setPosition({0, 0, 6});
        steps(1);
        RaycastHit hit;
        // The ray runs at y = 3, above the crate, so only the wall can be hit.
        ASSERT_TRUE(world.raycast({0, 3, -5}, {0, 0, 1}, 100.0f, hit));
        EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
        steps(50);
        EXPECT_LT(crate.transform().position().z, 5.5f);
        scene.destroy(gate);
        scene.destroy(crate);
        steps(1);
    }
}

TEST_F(Bodies, AKinematicBodyPushesADynamicOneAndNothingPushesIt) {
    box("ground", {0, -0.5f, 0}, {200, 1, 200});
    GameObject& crate = box("crate", {0, 0.5f, 0}, {1, 1, 1}, 500.0f);
    GameObject& pusher = box("pusher", {-3, 1, 0}, {1, 2, 4}, 1.0f);
    pusher.getComponent<RigidBody>()->setKinematic(true);
    for (int i = 0; i < 100; ++i) {
        pusher.transform().setPosition({-3.0f + 0.04f * static_cast<float>(i + 1), 1, 0});
        steps(1);
    }
    // The pusher weighs 1 kg against 500 kg, yet it ends exactly where code put it: -3 + 100 ·
    // 0.04 = 1.
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
    EXPECT_GT(crate.transform().position().x, 1.3f);  // ahead of the pusher's face at 1.5
}

TEST_F(Bodies, CentreOfMassMovesTheBalancePoint) {
    // A plank resting on a narrow post tips towards the side that holds its centre of mass.
    box("post", {0, 0.5f, 0}, {0.2f, 1, 2});
    // The plank's underside lies at y = 1, the top of the post. The post reaches only 0.1 m to
    // each side, so a centre of mass at x = 1 has no support beneath it.
    GameObject& plank = box("plank", {0, 1.05f, 0}, {4, 0.1f, 1}, 20.0f);
    plank.getComponent<RigidBody>()->setCenterOfMass({1.0f, 0, 0});
    steps(40);
    const glm::vec3 right = plank.transform().transformPoint({2, 0, 0});
    const glm::vec3 left = plank.transform().transformPoint({-2, 0, 0});
    EXPECT_LT(right.y, left.y - 0.5f);
}

}  // namespace
}  // namespace bh::test
