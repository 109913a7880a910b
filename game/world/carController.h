#pragma once
// A small self-contained car driven by the "Horizontal" and "Vertical" input axes: steering
// turns this object, the throttle shares a motor torque among the wheels, and speed sets the
// body's drag.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace bh {

template <class C>
class ComponentType;
class RigidBody;
class WheelCollider;

class carController : public Component {
public:
    static void describe(ComponentType<carController>& t);
    static constexpr float kMaxSpin = 5.0f;  // rad/s

    float maxEnginePower = 50.0f;    // motor torque at full throttle, shared among the wheels
    float maxSteeringAngle = 45.0f;  // degrees
    float maxSpeed = 100.0f;         // m/s
    float maxReverseSpeed = 20.0f;   // m/s
    float dragCoefficient = 0.5f;
    float rollingResistance = 0.01f;
    GameObject* centerOfMass = nullptr;
    std::vector<WheelCollider*> wheels;
    RigidBody* rb = nullptr;
    float currentEnginePower = 0.0f;
    float currentSteeringAngle = 0.0f;
    float currentSpeed = 0.0f;
    float traction = 0.0f;
    float slope = 0.0f;
    glm::vec3 force{0.0f};
    // Carried with their defaults; nothing uses them.
    float tractionControl = 1.0f;
    float brakePower = 100.0f;
    float gravity = 9.81f;

    void onStart() override;
    void onUpdate() override;
    void onFixedUpdate() override;
};

}  // namespace bh
