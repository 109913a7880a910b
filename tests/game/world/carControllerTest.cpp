// The small self-contained car on its own motor-torque wheels.

#include <gtest/gtest.h>

#include "game/world/carController.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/WheelCollider.h"
#include "tests/game/GameRuntime.h"

namespace bh::test {
namespace {

// A 1000 kg box car on four wheel colliders, on flat ground or on a 10° slope.
std::string carScene(float slopeDegrees) {
    // The box is 1 thick and centred at y = -0.5, so on level ground its top lies at y = 0. The
    // slope turns it about the x axis through its centre.
    const std::string ground = R"({"name": "Ground", "transform": {"position": [0, -0.5, 0], "rotation": [)" +
                               std::to_string(slopeDegrees) + R"(, 0, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 400]}}]})";
    std::string wheels, list;
    // Each pair is the x and z of one wheel: 1.6 apart across the car and 2.6 along it.
    const float at[4][2] = {{-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        // The comma goes before each wheel but the first, as JSON allows none after the last.
        wheels += std::string(i ? "," : "") + R"({"name": "W)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                  std::to_string(at[i][0]) + ", 0, " + std::to_string(at[i][1]) +
                  R"(]}, "components": [{"type": "WheelCollider", "fields": {"radius": 0.35, "suspensionDistance": 0.3, "spring": 40000, "damper": 5000}}]})";
        // These paths must match the names given to the wheel objects above, since the
        // controller's "wheels" field refers to them by path.
        list += std::string(i ? "," : "") + R"("/Car/W)" + std::to_string(i) + R"(")";
    }
    return R"({"name": "car", "objects": [)" + ground + R"(,
      {"name": "Car", "transform": {"position": [0, 0.6, 0]},
       "components": [{"type": "RigidBody", "fields": {"mass": 1000}},
                      {"type": "BoxCollider", "fields": {"size": [1.8, 0.6, 4], "center": [0, 0.3, 0]}}],
       "children": [)" + wheels + R"(, {"name": "Centre", "transform": {"position": [0, -0.2, 0.1]}},
         {"name": "SteeringWheel", "components": [{"type": "carController", "fields": {
           "centerOfMass": "/Car/Centre", "wheels": [)" + list + R"(]}}]}]}
    ]})";
}

// Adds player input to the game runtime. The runtime belongs to the base and outlives the input
// member, so the destructor takes the input out of it first; copying is barred because the runtime
// is handed this very object.
struct CarRig : GameRuntime {
    InputSystem input{runtime, false};
    CarRig() { runtime.addSystem(input); }
    ~CarRig() { runtime.removeSystem(input); }
    CarRig(const CarRig&) = delete;
    CarRig& operator=(const CarRig&) = delete;
    carController& car() { return get<carController>("/Car/SteeringWheel"); }
    RigidBody& body() { return get<RigidBody>("/Car"); }
};

TEST(carController, AtRestWithoutInputItAppliesNoTorqueAndTheDragIsTheCoefficient) {
    CarRig r;
    ASSERT_EQ(r.loadScene("car.json", carScene(0.0f)), "");
    // Gives the car time to drop onto its suspension and come to rest before anything is measured.
    r.runFor(3.0);
    auto& c = r.car();
    // The controller sits on the steering wheel, a child object, so it must have found the rigid
    // body on the car above it.
    EXPECT_EQ(c.rb, &r.body());
    EXPECT_EQ(c.currentEnginePower, 0.0f);
    for (WheelCollider* w : c.wheels) {
        EXPECT_EQ(w->motorTorque, 0.0f);
        EXPECT_EQ(w->forwardStiffness, 1.0f);
        EXPECT_TRUE(w->isGrounded());
    }
    EXPECT_LT(c.currentSpeed, 0.05f);
    // At almost no speed the drag is the bare coefficient; the throttle test below expects less
    // once the car is driven.
    EXPECT_NEAR(r.body().linearDrag(), c.dragCoefficient, 0.01f);
    EXPECT_NEAR(c.slope, 0.0f, 0.05f);
    EXPECT_EQ(r.body().maxAngularVelocity(), carController::kMaxSpin);
    // The Centre object is a direct child of the car, so its local position is the centre of mass
    // in the body's own space.
    EXPECT_EQ(r.body().centerOfMass(), glm::vec3(0.0f, -0.2f, 0.1f));
}

TEST(carController, ThrottleSharesTheTorqueAmongTheWheelsAndSteeringTurnsItsObject) {
    CarRig r;
    ASSERT_EQ(r.loadScene("car.json", carScene(0.0f)), "");
    r.runFor(1.0);
    r.input.input().setAxisOverride("Vertical", 1.0f);
    r.input.input().setAxisOverride("Horizontal", 0.5f);
    r.runFor(2.0);
    auto& c = r.car();
    EXPECT_EQ(c.currentEnginePower, c.maxEnginePower);
    // The engine's power is divided among the four wheels, not given to each in full.
    for (WheelCollider* w : c.wheels) EXPECT_FLOAT_EQ(w->motorTorque, c.maxEnginePower / 4.0f);
    EXPECT_FLOAT_EQ(c.currentSteeringAngle, 0.5f * c.maxSteeringAngle);
    // Turns the local x axis by the wheel's rotation and reads the angle back from where it lands
    // in the xy plane. A positive steering angle shows as a negative turn about z, hence the minus
    // below.
    const glm::vec3 e = r.object("/Car/SteeringWheel").transform().localRotation() * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(e.y, e.x)), -c.currentSteeringAngle, 0.01f);
    // Projects the velocity on the car's forward direction, so sliding sideways or bouncing does
    // not count as driving.
    EXPECT_GT(glm::dot(r.body().velocity(), r.object("/Car").transform().forward()), 0.02f) << "the motor pushes it on";
    EXPECT_LT(r.body().linearDrag(), c.dragCoefficient);
}

}  // namespace
}  // namespace bh::test
