#pragma once
// A wheel of its own: a ray under its object that carries the nearest body above it on a
// spring, drives it with a motor torque and holds it against sliding sideways. For small
// self-contained vehicles; the trucks use WheeledVehicle's axles.

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class RigidBody;

class WheelCollider final : public Component {
public:
    static void describe(ComponentType<WheelCollider>& t);

    float radius = 0.35f;              // m
    float suspensionDistance = 0.3f;   // m of travel below the object
    float spring = 35000.0f;           // N/m
    float damper = 4500.0f;            // N·s/m
    float motorTorque = 0.0f;          // N·m, set by the driver every step
    float brakeTorque = 0.0f;          // N·m
    float steerAngle = 0.0f;           // degrees, positive to the right
    float forwardStiffness = 1.0f;     // scales the grip along the wheel
    float sidewaysStiffness = 1.0f;    // scales the grip across it
    float friction = 1.0f;             // grip as a share of the load

    bool isGrounded() const { return grounded_; }
    // N: the push of the motor along the ground in the last step.
    float driveForce() const { return driveForce_; }
    RigidBody* attachedBody() const { return body_; }

    void onStart() override;
    void onFixedUpdate() override;

private:
    RigidBody* body_ = nullptr;
    bool grounded_ = false;
    float driveForce_ = 0.0f;
};

}  // namespace bh
