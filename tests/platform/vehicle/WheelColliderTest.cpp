// A wheel of its own under a body: it carries the body on its spring and drives it with its
// motor torque.

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/WheelCollider.h"

namespace bh::test {
namespace {

// The clock must be declared before the runtime, and the runtime before the scene: members
// initialise in declaration order, and each of these uses the one above it.
struct Cart {
    ManualClock clock;
    Runtime runtime{clock};
    Scene& scene = runtime.createScene("cart");
    GameObject* body = nullptr;
    std::vector<WheelCollider*> wheels;

    explicit Cart(float mass) {
        GameObject& ground = scene.createObject("ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>(glm::vec3(100, 1, 400));
        body = &scene.createObject("cart");
        body->transform().setPosition({0, 0.7f, 0});
        body->addComponent<BoxCollider>(glm::vec3(1.8f, 0.4f, 4.0f)).setCenter({0, 0.3f, 0});
        body->addComponent<RigidBody>().setMass(mass);
        // The mounts have local y = 0, so the body's own height is also the height of the top of
        // each suspension, which is what the spring test compares. They lie symmetrically about
        // the body's origin, so the four springs share the weight evenly.
        for (glm::vec3 at : {glm::vec3(-0.8f, 0, 1.3f), glm::vec3(0.8f, 0, 1.3f), glm::vec3(-0.8f, 0, -1.3f), glm::vec3(0.8f, 0, -1.3f)}) {
            GameObject& w = scene.createObject("wheel", body);
            w.transform().setLocalPosition(at);
            wheels.push_back(&w.addComponent<WheelCollider>());
        }
    }
    // A step is 0.02 s, so 50 steps make the one second over which the torque test measures its
    // gain in speed.
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(0.02);
            runtime.frame();
        }
    }
    RigidBody& rb() { return *body->getComponent<RigidBody>(); }
};

TEST(WheelCollider, FourWheelsCarryABodyOnTheirSpringsAtTheCompressionItsWeightMakes) {
    Cart cart(1000.0f);
    cart.steps(300);
    const WheelCollider& w = *cart.wheels.front();
    EXPECT_TRUE(w.isGrounded());
    // Each spring carries a quarter of the weight: compression m g / (4 k).
    const float compression = 1000.0f * 9.81f / (4.0f * w.spring);
    const float wheelTop = w.suspensionDistance + w.radius - compression;
    EXPECT_NEAR(cart.body->transform().position().y, wheelTop, 0.02f);
    EXPECT_LT(glm::length(cart.rb().velocity()), 0.02f);
}

TEST(WheelCollider, MotorTorqueDrivesTheBodyWithTorqueOverRadiusAndNoTorqueLeavesItStanding) {
    Cart cart(1000.0f);
    cart.steps(200);
    const float z0 = cart.body->transform().position().z;
    cart.steps(100);
    EXPECT_NEAR(cart.body->transform().position().z, z0, 0.01f);
    // The torque comes on only after four seconds of settling and two of checking for drift, so
    // the speed gained afterwards is the motors' work.
    for (WheelCollider* w : cart.wheels) w->motorTorque = 100.0f;  // N·m
    const float v0 = cart.rb().velocity().z;
    cart.steps(50);
    // 4 × 100 N·m / 0.35 m on 1000 kg for one second.
    EXPECT_NEAR(cart.rb().velocity().z - v0, 4.0f * 100.0f / 0.35f / 1000.0f, 0.1f);
    // This is about 285.7 N a wheel. The cart never sets a radius, so the 0.35 has to match the
    // collider's default.
    EXPECT_NEAR(cart.wheels.front()->driveForce(), 100.0f / 0.35f, 1.0f);
}

}  // namespace
}  // namespace bh::test
