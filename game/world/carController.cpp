/*
 * Reads the two input axes each frame, turns its own object for steering, and works out engine
 * power, drag and a slope force from the body's velocity. The power is only stored there; the
 * fixed update later hands it to the wheels. The body is looked up once at start, and without one
 * in the physics world just the steering still works.
 */
#include "game/world/carController.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Euler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/WheelCollider.h"

namespace bh {

void carController::describe(ComponentType<carController>& t) {
    t.field("maxEnginePower", &carController::maxEnginePower)
        .field("maxSteeringAngle", &carController::maxSteeringAngle)
        .field("maxSpeed", &carController::maxSpeed)
        .field("maxReverseSpeed", &carController::maxReverseSpeed)
        .field("dragCoefficient", &carController::dragCoefficient)
        .field("rollingResistance", &carController::rollingResistance)
        .field("centerOfMass", &carController::centerOfMass)
        .field("wheels", &carController::wheels)
        .field("tractionControl", &carController::tractionControl)
        .field("brakePower", &carController::brakePower)
        .field("gravity", &carController::gravity);
}

void carController::onStart() {
    // Its body: on this object or the nearest one above it (it may sit on a steering wheel).
    for (GameObject* o = &gameObject(); o && !rb; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        rb = o->getComponent<RigidBody>();
    if (rb) {
        rb->setMaxAngularVelocity(kMaxSpin);
        // The marker's position is taken relative to its own parent, not from the world.
        if (centerOfMass) rb->setCenterOfMass(centerOfMass->transform().localPosition());
    }
    for (WheelCollider* w : wheels)
        if (w) w->forwardStiffness = 1.0f;
}

void carController::onUpdate() {
    const Input* input = runtime().services().find<Input>();
    const float h = input ? input->axis("Horizontal") : 0.0f;
    const float v = input ? input->axis("Vertical") : 0.0f;
    currentSteeringAngle = h * maxSteeringAngle;
    // Sets the whole local rotation rather than adding to it, so the wheel returns to centre with
    // the axis. An axis of 1 with the default 45 gives -45 degrees about z.
    transform().setLocalRotation(quatFromEuler({0.0f, 0.0f, -currentSteeringAngle}));
    if (!rb || !rb->inWorld()) return;
    const glm::vec3 velocity = rb->velocity();
    currentSpeed = glm::length(velocity);
    currentEnginePower = 0.0f;
    // Speed is a length without direction, so each limit holds whichever way the car rolls. Half
    // throttle below maxSpeed gives 0.5 * 50 = 25; at the limit the power stays 0.
    if ((v > 0.0f && currentSpeed < maxSpeed) || (v < 0.0f && currentSpeed < maxReverseSpeed))
        currentEnginePower = v * maxEnginePower;
    traction = 1.0f - currentSpeed / maxSpeed;
    rb->setLinearDrag(traction * dragCoefficient);
    const glm::vec3 g = PhysicsWorld::of(scene()).gravity();
    const float gLength = glm::length(g);
    // The cosine between the way it moves and gravity: positive downhill, 0 at rest.
    slope = currentSpeed > 1e-4f && gLength > 0.0f ? glm::dot(velocity, g / gLength) / currentSpeed : 0.0f;
    // The force works against motion along gravity: downhill it points up, uphill it points down,
    // and on the level it is zero. A slope of 0.5 with the default 0.01 gives -0.005 times
    // gravity.
    force = g * (-slope * rollingResistance);
    rb->addForce(force);
}

void carController::onFixedUpdate() {
    if (wheels.empty()) return;
    // Null entries count towards the split: power 50 over four entries is 12.5 each, even if one
    // is null. The empty check above keeps this from dividing by zero.
    const float share = currentEnginePower / static_cast<float>(wheels.size());
    for (WheelCollider* w : wheels)
        if (w) w->motorTorque = share;
}

}  // namespace bh
